/*
 * Records the running chains as (kind, owner) pairs in one list shared by all callers. PlayOnce
 * adds a pair through Enter, runs the play and removes the pair through Leave. Chains of another
 * kind or owner may nest inside it.
 */
#include "Effect/EffectTriggerGuard.h"

#include <algorithm>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

std::vector<std::pair<EffectType, const Affectable*>>& EffectTriggerGuard::Running() {
  static std::vector<std::pair<EffectType, const Affectable*>> running;
  return running;
}

bool EffectTriggerGuard::IsRunning(EffectType kind, const Affectable* owner) {
  const auto& running = Running();
  // Owners are compared by address and not dereferenced, so a null owner is a key like any other.
  return std::find(running.begin(), running.end(), std::make_pair(kind, owner)) != running.end();
}

bool EffectTriggerGuard::Enter(EffectType kind, const Affectable* owner) {
  if (IsRunning(kind, owner)) {
    MySingleton<MyDebug>::GetInstance()->Log(LOG_SKILL, "trigger %d already runs for its owner, not started again",
                                             static_cast<int>(kind));
    return false;
  }
  Running().emplace_back(kind, owner);
  return true;
}

void EffectTriggerGuard::Leave(EffectType kind, const Affectable* owner) {
  auto& running = Running();
  // Enter admits no duplicate pair, so the first match is the only one.
  auto found = std::find(running.begin(), running.end(), std::make_pair(kind, owner));
  if (found != running.end()) running.erase(found);
}
