// The promotion pictures: the table "Data/AD.json".
#pragma once

#include <string>

#include "Data/AdData.h"
#include "Data/DataMgr.h"

class MyAdDataMgr : public DataMgr<uint16_t, AdData> {
 public:
  static constexpr const char* kName = "MyAdDataMgr";
  static constexpr const char* kPath = "Data/AD.json";

  /// The picture of `id`; a miss is warning 105 "MyAdDataMgr::GetPath can't find %d" and "".
  const std::string& GetPath(uint16_t id);

 protected:
  MyAdDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
