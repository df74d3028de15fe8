// Deals normal damage to the pass record's target: the source's normal damage times the rate.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectResult_ElementAttack.h"

class EffectResult_NormalAttack final : public EffectKind<EffectResult_NormalAttack, EffectResult_ElementAttack, EFFECT_RESULT_NORMALATTACK> {
 public:
  explicit EffectResult_NormalAttack(DataRow& row)
      : EffectKind(row, &Affectable::MakeNormalDamage, &Affectable::GetNormalDamage) {}
};
