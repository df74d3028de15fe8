// Paralyses the pass record's target and drives it up the field at the speed "SkillSet_Data2"
// (resolved, units per second) for the duration.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectState.h"

class EffectState_Gale final : public EffectKind<EffectState_Gale, EffectState, EFFECT_STATE_GALE> {
 public:
  explicit EffectState_Gale(DataRow& row);

  void UpdateParam() override;
  const engine::Vec2& GetVelocity() const { return velocity; }

 private:
  int32_t speedRow;
  engine::Vec2 velocity;
};
