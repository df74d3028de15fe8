// Clears the cool-downs of the battle screen's skills, then hands the chain on. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"

class EffectZeroCD final : public EffectKind<EffectZeroCD, Effect, EFFECT_ZEROCD> {
 public:
  explicit EffectZeroCD(DataRow& row) : EffectKind(row) {}
};
