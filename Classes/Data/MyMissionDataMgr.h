// The dated login-reward events: the table "Data/Event.json", by text id in bytewise order; a miss
// is warning 1011.
#pragma once

#include <string>

#include "Data/DataMgr.h"
#include "Data/MissionData.h"

class MyMissionDataMgr : public DataMgr<std::string, MissionData> {
 public:
  static constexpr const char* kName = "MyMissionDataMgr";
  static constexpr const char* kPath = "Data/Event.json";

  using DataMgr::TryGetData;

 protected:
  MyMissionDataMgr() : DataMgr(kName, kPath, RESULT_DATA_TABLE) {}
};
