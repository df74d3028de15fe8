// The item kinds: the table "Data/ItemData.json", by PropType.
#pragma once

#include "Data/PropData.h"
#include "Data/DataMgr.h"

class MyPropDataMgr : public DataMgr<uint16_t, PropData> {
 public:
  static constexpr const char* kName = "MyPropDataMgr";
  static constexpr const char* kPath = "Data/ItemData.json";

  using DataMgr::TryGetData;

 protected:
  MyPropDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
