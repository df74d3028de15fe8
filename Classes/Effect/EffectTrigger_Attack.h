// Chain head run each time its owner is asked for its element damage, with the unit about to be hit as target. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectTriggerGuard.h"

class EffectTrigger_Attack final : public EffectKind<EffectTrigger_Attack, Effect, EFFECT_TRIGGER_ATTACK> {
 public:
  explicit EffectTrigger_Attack(DataRow& row) : EffectKind(row) {}

  /// Hands the incoming record on, unless a chain of this kind is already running for the same
  /// owner (the record's source): a chain that would start itself again plays nothing.
  bool Play(const EffectPassInfo& info) override { return EffectTriggerGuard::PlayOnce(kType, info, [&] { return PlayNext(info); }); }
};
