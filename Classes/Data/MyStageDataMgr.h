// The stages: the table "Data/Level.json"; stage n + 1 follows stage n.
#pragma once

#include "Data/DataMgr.h"
#include "Data/StageData.h"

class MyStageDataMgr : public DataMgr<uint16_t, StageData> {
 public:
  static constexpr const char* kName = "MyStageDataMgr";
  static constexpr const char* kPath = "Data/Level.json";

  using DataMgr::TryGetData;
  int32_t GetDataSize() const { return static_cast<int32_t>(table.GetMap().size()); }

 protected:
  MyStageDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
