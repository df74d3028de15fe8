/*
 * Draws a random pet kind among those matching a rank and an egg mask.
 */
#include "Data/MyPetBaseDataMgr.h"

#include <vector>

#include "Base/Common.h"

const PetBaseData* MyPetBaseDataMgr::GetRandomData(uint8_t rank, uint16_t mask) const {
  std::vector<const PetBaseData*> candidates;
  for (const auto& [id, pet] : table.GetMap()) {
    if (pet->rank == rank && (pet->eggMask & mask) != 0) candidates.push_back(pet.get());
  }
  // Also keeps the modulo below from dividing by zero.
  if (candidates.empty()) return table.GetDefault();
  return candidates[static_cast<size_t>(NextRandom()) % candidates.size()];
}
