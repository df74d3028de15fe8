// Pushes the pass record's target straight up the field by the distance "SkillSet_Data1", resolved.
#pragma once

#include "Effect/EffectKind.h"

class EffectResult_Repel final : public EffectKind<EffectResult_Repel, Effect, EFFECT_RESULT_REPEL> {
 public:
  explicit EffectResult_Repel(DataRow& row);

  void UpdateOwnParam() override;
  /// Pushes the target (needed: otherwise warning 1011 and no push) by the push vector, then hands
  /// the incoming record on.
  bool Play(const EffectPassInfo& info) override;
  const engine::Vec2& GetPush() const { return push; }

 private:
  int32_t distanceRow;
  engine::Vec2 push;
};
