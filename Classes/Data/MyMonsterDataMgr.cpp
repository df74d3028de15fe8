/*
 * Links monsters to their creations and gives access by position.
 */
#include "Data/MyMonsterDataMgr.h"

#include <iterator>

#include "Data/MyCreationDataMgr.h"

void MyMonsterDataMgr::Bind() {
  TableMgr::Bind();
  auto* creations = MySingleton<MyCreationDataMgr>::GetInstance();
  for (auto& [id, monster] : table.GetRows()) {
    // Id 0 means no creation; looking it up would only raise a warning.
    if (monster->creationId != 0) monster->creation = creations->GetData(monster->creationId);
  }
}

const MonsterData* MyMonsterDataMgr::GetDataByIndex(uint16_t index) const {
  const auto& rows = table.GetMap();
  if (index >= rows.size()) return nullptr;
  // Walks the map from its start, so the cost grows with the index.
  return std::next(rows.begin(), index)->second.get();
}
