// Chain head run each time its owner is asked for its element damage, with the unit about to be hit as target. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"

class EffectTrigger_Attack final : public EffectKind<EffectTrigger_Attack, Effect, EFFECT_TRIGGER_ATTACK> {
 public:
  explicit EffectTrigger_Attack(DataRow& row) : EffectKind(row) {}
};
