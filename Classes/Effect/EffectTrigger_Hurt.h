// Chain head run each time its owner takes element damage, with the damage's source as target. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"

class EffectTrigger_Hurt final : public EffectKind<EffectTrigger_Hurt, Effect, EFFECT_TRIGGER_HURT> {
 public:
  explicit EffectTrigger_Hurt(DataRow& row) : EffectKind(row) {}
};
