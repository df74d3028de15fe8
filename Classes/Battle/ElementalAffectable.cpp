/*
 * Maps an element index back to Affectable's own operation for that element, as the fallback for
 * kinds that do not override these two methods.
 */
#include "Battle/ElementalAffectable.h"

int ElementalAffectable::MakeElementDamage(DamageElement e, Affectable* target) {
  switch (e) {
    // The qualified name bypasses virtual dispatch. A plain MakeNormalDamage would reach the
    // override that calls MakeElementDamage again, and the two would recurse without end.
    case Damage_Normal: return Affectable::MakeNormalDamage(target);
    case Damage_Fire: return Affectable::MakeFireDamage(target);
    case Damage_Water: return Affectable::MakeWaterDamage(target);
    case Damage_Wind: return Affectable::MakeWindDamage(target);
    case Damage_Dark: return Affectable::MakeDarkDamage(target);
  }
  return 0;
}

void ElementalAffectable::GetElementDamage(DamageElement e, const EffectPassInfo& info, int damage) {
  switch (e) {
    case Damage_Normal: Affectable::GetNormalDamage(info, damage); return;
    case Damage_Fire: Affectable::GetFireDamage(info, damage); return;
    case Damage_Water: Affectable::GetWaterDamage(info, damage); return;
    case Damage_Wind: Affectable::GetWindDamage(info, damage); return;
    case Damage_Dark: Affectable::GetDarkDamage(info, damage); return;
  }
}
