// The effect animations: the table "Data/EffectAnim.json".
#pragma once

#include "Data/AnimData.h"
#include "Data/DataMgr.h"

class MyAnimDataMgr : public DataMgr<uint16_t, AnimData> {
 public:
  static constexpr const char* kName = "MyAnimDataMgr";
  static constexpr const char* kPath = "Data/EffectAnim.json";

  using DataMgr::TryGetData;

 protected:
  // RESULT_NOT_FOUND makes a miss warning 105, while tables built with RESULT_DATA_TABLE warn with
  // 1011.
  MyAnimDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
