#include "Data/MyPetDestroyDataMgr.h"

#include "Base/Common.h"
#include "Data/DataReader.h"

namespace {
constexpr uint8_t kMaxRank = 6;
}

uint32_t MyPetDestroyDataMgr::InitData() {
  return DataReader<PetDestroyData>::ReadAll(kPath, [this](PetDestroyData* row) { dataMap[row->rank].push_back(row); });
}

void MyPetDestroyDataMgr::ClearData() {
  for (auto& entry : dataMap) {
    for (PetDestroyData* row : entry.second) delete row;
  }
  dataMap.clear();
}

PetDestroyData* MyPetDestroyDataMgr::GetRandomData(uint8_t rank) {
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
  const std::vector<PetDestroyData*>& rows = found->second;
  return rows[static_cast<size_t>(NextRandom()) % rows.size()];
}
