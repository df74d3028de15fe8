// The intensify types of the talent values: the table "Data/Intensify.json".
#pragma once

#include "Data/DataMgr.h"
#include "Data/IntensifyData.h"

class MyIntensifyDataMgr : public DataMgr<uint16_t, IntensifyData> {
 public:
  static constexpr const char* kName = "MyIntensifyDataMgr";
  static constexpr const char* kPath = "Data/Intensify.json";

  using DataMgr::TryGetData;

 protected:
  MyIntensifyDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
