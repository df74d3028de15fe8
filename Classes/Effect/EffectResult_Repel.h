// Pushes the pass record's target straight up the field by the distance "SkillSet_Data1", resolved.
#pragma once

#include "Effect/EffectKind.h"

class EffectResult_Repel final : public EffectKind<EffectResult_Repel, Effect, EFFECT_RESULT_REPEL> {
 public:
  explicit EffectResult_Repel(DataRow& row);

  void UpdateParam() override;
  const engine::Vec2& GetPush() const { return push; }

 private:
  int32_t distanceRow;
  engine::Vec2 push;
};
