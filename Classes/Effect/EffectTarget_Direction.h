// Plays the rest of the chain at a row of points along the pass direction, the step length
// "SkillSet_Data2" (resolved, kept to 16 bits) apart, with no target.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectTarget.h"

class EffectTarget_Direction final
    : public EffectKind<EffectTarget_Direction, EffectTarget, EFFECT_TARGET_DIRECTION> {
 public:
  explicit EffectTarget_Direction(DataRow& row);

  void UpdateOwnParam() override;
  /// Plays the rest of the chain at the start point (the incoming target's position, else the
  /// incoming position as it is), then a step further along the direction each time, until the
  /// count is used up (none for a count of 0 or below) or the point leaves the work area. An
  /// unlimited count with no step plays once. True.
  bool Play(const EffectPassInfo& info) override;
  int16_t GetStep() const { return step; }

 private:
  int32_t stepRow;
  int16_t step = 0;
};
