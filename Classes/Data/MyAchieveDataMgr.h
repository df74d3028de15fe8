// The achievement levels: the table "Data/Achievement.json", keyed type x 100 + level.
#pragma once

#include "Data/AchieveData.h"
#include "Data/DataMgr.h"

class MyAchieveDataMgr : public DataMgr<uint32_t, AchieveData> {
 public:
  static constexpr const char* kName = "MyAchieveDataMgr";
  static constexpr const char* kPath = "Data/Achievement.json";

  using DataMgr::TryGetData;

 protected:
  MyAchieveDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
