// Deals fire damage to the pass record's target: the source's fire damage times the rate.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectResult_ElementAttack.h"

class EffectResult_FireAttack final : public EffectKind<EffectResult_FireAttack, EffectResult_ElementAttack, EFFECT_RESULT_FIREATTACK> {
 public:
  explicit EffectResult_FireAttack(DataRow& row)
      : EffectKind(row, &Affectable::MakeFireDamage, &Affectable::GetFireDamage) {}
};
