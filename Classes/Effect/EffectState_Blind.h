// Blinds the pass record's target for the duration: a blind monster wanders instead of walking down.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectState.h"

class EffectState_Blind final : public EffectKind<EffectState_Blind, EffectState, EFFECT_STATE_BLIND> {
 public:
  explicit EffectState_Blind(DataRow& row) : EffectKind(row) {}

 protected:
  bool Apply(Affectable& target) override { return target.AddBlindCount(1); }
  void Undo(Affectable& target) override { target.AddBlindCount(-1); }
};
