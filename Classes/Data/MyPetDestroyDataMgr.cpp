/*
 * Groups the release rewards by rank and draws one at random, falling back to the default row when
 * the rank is out of range or has no rows.
 */
#include "Data/MyPetDestroyDataMgr.h"

#include "Base/Common.h"
#include "Data/DataReader.h"

namespace {
constexpr uint8_t kMaxRank = 6;
}

uint32_t MyPetDestroyDataMgr::InitData() {
  // The group is created with its first row and takes ownership of the pointer.
  return DataReader<PetDestroyData>::ReadAll(kPath, [this](PetDestroyData* row) { dataMap[row->rank].emplace_back(row); });
}

void MyPetDestroyDataMgr::ClearData() { dataMap.clear(); }

const PetDestroyData* MyPetDestroyDataMgr::GetRandomData(uint8_t rank) const {
  if (rank == 0 || rank > kMaxRank) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_ENOUGH, "MyPetDestroyDataMgr::GetRandomData unsupport rank %d",
                                              rank);
    return &defaultRow;
  }
  auto found = dataMap.find(rank);
  if (found == dataMap.end()) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_FOUND, "MyPetDestroyDataMgr::GetRandomData can't find rank %d",
                                              rank);
    return &defaultRow;
  }
  const auto& rows = found->second;
  // A stored group has at least one row, so the divisor is not zero.
  return rows[static_cast<size_t>(NextRandom()) % rows.size()].get();
}
