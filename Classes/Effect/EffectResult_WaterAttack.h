// Deals water damage to the pass record's target: the source's water damage times the rate.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectResult_ElementAttack.h"

class EffectResult_WaterAttack final : public EffectKind<EffectResult_WaterAttack, EffectResult_ElementAttack, EFFECT_RESULT_WATERATTACK> {
 public:
  explicit EffectResult_WaterAttack(DataRow& row)
      : EffectKind(row, &Affectable::MakeWaterDamage, &Affectable::GetWaterDamage) {}
};
