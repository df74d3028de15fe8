// Chain head run each time its owner takes element damage, with the damage's source as target. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectTriggerGuard.h"

class EffectTrigger_Hurt final : public EffectKind<EffectTrigger_Hurt, Effect, EFFECT_TRIGGER_HURT> {
 public:
  explicit EffectTrigger_Hurt(DataRow& row) : EffectKind(row) {}

  /// Hands the incoming record on, unless a chain of this kind is already running for the same
  /// owner (the record's source): a chain that would start itself again plays nothing.
  bool Play(const EffectPassInfo& info) override { return EffectTriggerGuard::PlayOnce(kType, info, [&] { return PlayNext(info); }); }
};
