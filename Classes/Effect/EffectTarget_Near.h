// Plays the rest of the chain for the unit of the camp nearest the centre, or for all of them when the
// count is unlimited or covers every unit.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectTarget_Camp.h"

class EffectTarget_Near final : public EffectKind<EffectTarget_Near, EffectTarget_Camp, EFFECT_TARGET_NEAR> {
 public:
  explicit EffectTarget_Near(DataRow& row) : EffectKind(row) {}

  /// Plays the rest of the chain for the candidate nearest the centre (the earlier one on a tie), or
  /// for every candidate when the count is unlimited or not below the number of listed units.
  /// True.
  bool Play(const EffectPassInfo& info) override;
};
