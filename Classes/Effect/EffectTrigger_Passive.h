// Chain head of a passive chain: started at once when its owner is set up. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"

class EffectTrigger_Passive final : public EffectKind<EffectTrigger_Passive, Effect, EFFECT_TRIGGER_PASSIVE> {
 public:
  explicit EffectTrigger_Passive(DataRow& row) : EffectKind(row) {}

  /// Hands the incoming record on.
  bool Play(const EffectPassInfo& info) override { return PassOn(info); }
};
