// Paralyses the pass record's target and drives it up the field at the speed "SkillSet_Data2"
// (resolved, units per second) for the duration.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectState.h"

class EffectState_Gale final : public EffectKind<EffectState_Gale, EffectState, EFFECT_STATE_GALE> {
 public:
  explicit EffectState_Gale(DataRow& row);

  void UpdateOwnParam() override;
  const engine::Vec2& GetVelocity() const { return velocity; }

 protected:
  bool Apply(Affectable& target) override { return target.AddParalyzeCount(1); }
  void Undo(Affectable& target) override { target.AddParalyzeCount(-1); }
  /// Pushes the target by the velocity times dt, every frame.
  void Drive(float dt) override;

 private:
  int32_t speedRow;
  engine::Vec2 velocity;
};
