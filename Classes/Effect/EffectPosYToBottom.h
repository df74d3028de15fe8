// Moves the pass position down to the bottom line and points the pass direction up, so that a following direction selection sweeps a column from the bottom. Reads no key of its row.
#pragma once

#include "Effect/EffectKind.h"

class EffectPosYToBottom final : public EffectKind<EffectPosYToBottom, Effect, EFFECT_POSYTOBOTTOM> {
 public:
  explicit EffectPosYToBottom(DataRow& row) : EffectKind(row) {}

  /// Hands on the record moved to the bottom line, under the target when there is one (the target is
  /// then cleared), pointing up.
  bool Play(const EffectPassInfo& info) override;
};
