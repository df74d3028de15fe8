// Paralyses the pass record's target and drags it along the pass direction at the speed
// "SkillSet_Data2" (resolved, units per second) for the duration: after a selection, toward its
// centre, and no further than the centre.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectState.h"

class EffectState_Gravity final : public EffectKind<EffectState_Gravity, EffectState, EFFECT_STATE_GRAVITY> {
 public:
  explicit EffectState_Gravity(DataRow& row);

  void UpdateOwnParam() override;
  /// Minus the resolved speed.
  float GetSpeedFactor() const { return speedFactor; }
  const engine::Vec2& GetVelocity() const { return velocity; }

 protected:
  /// The velocity along the record's direction, normalised, times the speed factor; a pulling
  /// gravity's timer lasts until the target would have covered its distance to the record's
  /// position (the selection's centre), or the duration when that is shorter (an unlimited
  /// duration stays unlimited).
  void Prepare() override;
  bool Apply(Affectable& target) override { return target.AddParalyzeCount(1); }
  void Undo(Affectable& target) override { target.AddParalyzeCount(-1); }
  /// Pushes the target by the velocity times dt, every frame.
  void Drive(float dt) override;

 private:
  int32_t speedRow;
  engine::Vec2 velocity;
  float speedFactor = 0.0f;
};
