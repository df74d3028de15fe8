// Deals dark damage to the pass record's target: the source's dark damage times the rate.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectResult_ElementAttack.h"

class EffectResult_DarkAttack final : public EffectKind<EffectResult_DarkAttack, EffectResult_ElementAttack, EFFECT_RESULT_DARKATTACK> {
 public:
  explicit EffectResult_DarkAttack(DataRow& row)
      : EffectKind(row, &Affectable::MakeDarkDamage, &Affectable::GetDarkDamage) {}
};
