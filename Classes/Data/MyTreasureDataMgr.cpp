/*
 * Groups box rows by type as they are read, then draws one by weight. The table must be loaded
 * before a draw, as until then every type counts as having no rows. InitData does not empty the
 * map first, so ClearData belongs before a second read.
 */
#include "Data/MyTreasureDataMgr.h"

#include "Base/Common.h"
#include "Data/DataReader.h"

uint32_t MyTreasureDataMgr::InitData() {
  return DataReader<TreasureData>::ReadAll(kPath, [this](TreasureData* read) {
    std::unique_ptr<TreasureData> row(read);
    // The first row of a type creates its group here. A refused row stays with `row`, which the
    // warning still reads and which then frees it.
    if (dataMap[row->type].Add(row)) return;
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE,
                                              "%s type %d weights add up beyond 65535, a row of weight %d left out",
                                              kPath, row->type, row->weight);
  });
}

void MyTreasureDataMgr::ClearData() { dataMap.clear(); }

const TreasureData* MyTreasureDataMgr::GetRandom(uint8_t type) const {
  auto found = dataMap.find(type);
  if (found == dataMap.end() || found->second.rows.empty()) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "MyTreasureDataMgr::GetRandom can't find %d", type);
    return &defaultRow;
  }
  const TreasureData* row = found->second.Random();
  // Callers must check for null in this case, unlike the default row returned above.
  if (!row) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "MyTreasureDataMgr::GetRandom type %d has no weight",
                                              type);
  }
  return row;
}
