// Deals wind damage to the pass record's target: the source's wind damage times the rate.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectResult_ElementAttack.h"

class EffectResult_WindAttack final : public EffectKind<EffectResult_WindAttack, EffectResult_ElementAttack, EFFECT_RESULT_WINDATTACK> {
 public:
  explicit EffectResult_WindAttack(DataRow& row)
      : EffectKind(row, &Affectable::MakeWindDamage, &Affectable::GetWindDamage) {}
};
