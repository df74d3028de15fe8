#include "Battle/BoundEffects.h"

#include <algorithm>

#include "Battle/Affectable.h"
#include "Effect/ReusableEffect.h"

void BoundEffects::Bind(ReusableEffect* effect) {
  if (effect) effects.push_back(effect);
}

void BoundEffects::Step(float dt) {
  const std::vector<ReusableEffect*> stepping = effects;
  for (ReusableEffect* effect : stepping) {
    // An earlier step may have ended the rest (the unit died and cleaned its effects).
    auto at = std::find(effects.begin(), effects.end(), effect);
    if (at == effects.end()) continue;
    if (!static_cast<Stepable*>(effect)->Step(dt)) {
      at = std::find(effects.begin(), effects.end(), effect);
      if (at != effects.end()) effects.erase(at);
    }
  }
}

bool BoundEffects::StepWhileAlive(const Affectable& unit, float dt) {
  if (unit.IsLife() && !effects.empty()) Step(dt);
  if (unit.IsLife()) return true;
  CleanAll();
  return false;
}

void BoundEffects::CleanAll() {
  std::vector<ReusableEffect*> ending;
  ending.swap(effects);
  for (ReusableEffect* effect : ending) effect->Done();
}
