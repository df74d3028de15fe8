// The kinds of monster: the table "Data/Monster.json". Its bind step links each ranged kind to the
// creation it shoots.
#pragma once

#include "Data/DataMgr.h"
#include "Data/MonsterData.h"

class MyMonsterDataMgr : public DataMgr<uint16_t, MonsterData> {
 public:
  static constexpr const char* kName = "MyMonsterDataMgr";
  static constexpr const char* kPath = "Data/Monster.json";
  /// The row of the bonus runner.
  static constexpr uint16_t kBonusRunnerID = 10001;

  /// Links every row with a creation id to that creation (the creation table's default row, after
  /// its warning, for an id it lacks).
  void Bind() override;
  using DataMgr::TryGetData;
  /// The row at `index` in ascending id order, or null past the end.
  const MonsterData* GetDataByIndex(uint16_t index) const;
  int32_t GetDataSize() const { return static_cast<int32_t>(table.GetMap().size()); }

 protected:
  MyMonsterDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
