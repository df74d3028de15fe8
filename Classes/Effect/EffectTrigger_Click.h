// Chain head of a skill fired by a tap from the battle screen. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"

class EffectTrigger_Click final : public EffectKind<EffectTrigger_Click, Effect, EFFECT_TRIGGER_CLICK> {
 public:
  explicit EffectTrigger_Click(DataRow& row) : EffectKind(row) {}

  /// Hands the incoming record on.
  bool Play(const EffectPassInfo& info) override { return PassOn(info); }
};
