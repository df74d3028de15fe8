// Paralyses the pass record's target and drags it along the pass direction at the speed
// "SkillSet_Data2" (resolved, units per second) for the duration: after a selection, toward its centre.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectState.h"

class EffectState_Gravity final : public EffectKind<EffectState_Gravity, EffectState, EFFECT_STATE_GRAVITY> {
 public:
  explicit EffectState_Gravity(DataRow& row);

  void UpdateParam() override;
  /// Minus the resolved speed.
  float GetSpeedFactor() const { return speedFactor; }

 private:
  int32_t speedRow;
  float speedFactor = 0.0f;
};
