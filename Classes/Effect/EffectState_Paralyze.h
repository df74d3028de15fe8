// Paralyses the pass record's target for the duration.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectState.h"

// Adds 1 to the target's paralyse count and takes it off again when done, on the same count as
// gale and gravity; the base class does the timing.
class EffectState_Paralyze final : public EffectKind<EffectState_Paralyze, EffectState, EFFECT_STATE_PARALYZE> {
 public:
  explicit EffectState_Paralyze(DataRow& row) : EffectKind(row) {}

 protected:
  bool Apply(Affectable& target) override { return target.AddParalyzeCount(1); }
  void Undo(Affectable& target) override { target.AddParalyzeCount(-1); }
};
