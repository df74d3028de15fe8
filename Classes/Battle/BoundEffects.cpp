#include "Battle/BoundEffects.h"

#include <algorithm>

#include "Battle/Affectable.h"
#include "Effect/ReusableEffect.h"

void BoundEffects::Bind(ReusableEffect* effect) {
  if (effect) effects.push_back(effect);
}

void BoundEffects::Step(const Affectable& unit, float dt) {
  const std::vector<ReusableEffect*> stepping = effects;
  for (ReusableEffect* effect : stepping) {
    // A unit that died in an earlier step plays none of the rest; they end with its effects.
    if (!unit.IsLife()) return;
    // An earlier step may have ended the rest (the unit cleaned its effects).
    auto at = std::find(effects.begin(), effects.end(), effect);
    if (at == effects.end()) continue;
    if (!static_cast<Stepable*>(effect)->Step(dt)) {
      at = std::find(effects.begin(), effects.end(), effect);
      if (at != effects.end()) effects.erase(at);
    }
  }
}

bool BoundEffects::StepWhileAlive(const Affectable& unit, float dt) {
  if (unit.IsLife() && !effects.empty()) Step(unit, dt);
  if (unit.IsLife()) return true;
  CleanAll();
  return false;
}

void BoundEffects::CleanAll() {
  std::vector<ReusableEffect*> ending;
  ending.swap(effects);
  for (ReusableEffect* effect : ending) effect->Done();
}
