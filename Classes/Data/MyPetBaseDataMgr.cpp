#include "Data/MyPetBaseDataMgr.h"

#include <vector>

#include "Base/Common.h"

PetBaseData* MyPetBaseDataMgr::GetRandomData(uint8_t rank, uint16_t mask) {
  std::vector<PetBaseData*> candidates;
  for (const auto& [id, pet] : table.GetMap()) {
    if (pet->rank == rank && (pet->eggMask & mask) != 0) candidates.push_back(pet);
  }
  if (candidates.empty()) return table.GetDefault();
  return candidates[static_cast<size_t>(NextRandom()) % candidates.size()];
}
