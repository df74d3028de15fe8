// Clears the cool-downs of the battle screen's skills, then hands the chain on. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"

class EffectZeroCD final : public EffectKind<EffectZeroCD, Effect, EFFECT_ZEROCD> {
 public:
  explicit EffectZeroCD(DataRow& row) : EffectKind(row) {}

  /// Asks the battle screen (UI index 4) to reset its skill cool-downs (nothing happens outside a
  /// battle), then hands the incoming record on.
  bool Play(const EffectPassInfo& info) override;
};
