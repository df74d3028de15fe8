// Keeps the attack- and hurt-trigger chains of a unit from starting themselves again: asking the
// player or a summoned ally for its damage runs its attack chains, and a chain that itself deals
// damage with the same unit as source would start them again without end. While a chain of one
// kind runs for a unit, a second start of that kind for that unit plays nothing.
#pragma once

#include <utility>
#include <vector>

#include "Effect/EffectPassInfo.h"
#include "Effect/EffectType.h"

class EffectTriggerGuard {
 public:
  /// Runs `play` for the owner `info.source` unless a chain of `kind` runs for it already; then
  /// nothing runs (traced under the skill category) and the answer is true.
  template <class Play>
  static bool PlayOnce(EffectType kind, const EffectPassInfo& info, Play&& play) {
    if (!Enter(kind, info.source)) return true;
    const bool played = play();
    Leave(kind, info.source);
    return played;
  }
  /// Whether a chain of `kind` runs for `owner` now.
  static bool IsRunning(EffectType kind, const Affectable* owner);

 private:
  static bool Enter(EffectType kind, const Affectable* owner);
  static void Leave(EffectType kind, const Affectable* owner);
  static std::vector<std::pair<EffectType, const Affectable*>>& Running();
};
