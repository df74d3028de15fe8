// Plays the rest of the chain for every unit of the camp, up to the count, in creation order.
#pragma once

#include "Effect/EffectKind.h"
#include "Effect/EffectTarget_Camp.h"

class EffectTarget_All final : public EffectKind<EffectTarget_All, EffectTarget_Camp, EFFECT_TARGET_ALL> {
 public:
  explicit EffectTarget_All(DataRow& row) : EffectKind(row) {}

  /// Plays the rest of the chain for every candidate in creation order, up to the count. True.
  bool Play(const EffectPassInfo& info) override;
};
