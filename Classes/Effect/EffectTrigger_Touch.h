// Chain head of a projectile's contact chain: started at every contact, with the contacted unit as target. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"

class EffectTrigger_Touch final : public EffectKind<EffectTrigger_Touch, Effect, EFFECT_TRIGGER_TOUCH> {
 public:
  explicit EffectTrigger_Touch(DataRow& row) : EffectKind(row) {}

  /// Hands the incoming record on.
  bool Play(const EffectPassInfo& info) override { return PassOn(info); }
};
