// Chain head of a skill fired by a swipe from the battle screen. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"

class EffectTrigger_Slide final : public EffectKind<EffectTrigger_Slide, Effect, EFFECT_TRIGGER_SLIDE> {
 public:
  explicit EffectTrigger_Slide(DataRow& row) : EffectKind(row) {}

  /// Hands the incoming record on only when it carries a swipe: false, and nothing played, for
  /// a direction of (0, 0).
  bool Play(const EffectPassInfo& info) override { return !info.direction.isZero() && PassOn(info); }
};
