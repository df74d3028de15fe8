/*
 * Finds the nearest camp unit in one pass over the list, or leaves the work to PlayCandidates when
 * the count covers the list.
 */
#include "Effect/EffectTarget_Near.h"

#include <algorithm>
#include <limits>

#include "Battle/Affectable.h"

bool EffectTarget_Near::Play(const EffectPassInfo& info) {
  if (!BeginSelection(info)) return true;
  const std::vector<Affectable*>& units = Units();
  const size_t size = units.size();
  // A negative count is raised to 0 first, since the unsigned cast would turn it into a huge
  // number. With 5 listed units, count 5 plays every candidate and count 4 plays one.
  if (GetCount() == kUnlimited || static_cast<size_t>(std::max<int>(GetCount(), 0)) >= size) {
    PlayCandidates(kUnlimited, &EffectTarget_Near::AcceptAll);
    return true;
  }
  Affectable* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < size; ++i) {
    Affectable* unit = units[i];
    if (!IsCandidate(unit)) continue;
    // Squared distances order the units just as real distances would, without a square root.
    const float distance = (unit->getPosition() - passInfo.position).lengthSquared();
    if (distance < best) {
      best = distance;
      nearest = unit;
    }
  }
  if (nearest) PlayFor(nearest);
  return true;
}
