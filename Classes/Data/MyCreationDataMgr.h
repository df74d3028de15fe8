// The creations skills spawn: the table "Data/SkillRes.json", loaded by the effect table after the
// skills; a miss is warning 1011.
#pragma once

#include "Data/CreationData.h"
#include "Data/DataMgr.h"

class MyCreationDataMgr : public DataMgr<uint16_t, CreationData> {
 public:
  static constexpr const char* kName = "MyCreationDataMgr";
  static constexpr const char* kPath = "Data/SkillRes.json";

  using DataMgr::TryGetData;
  /// Refreshes every creation from the talent values, by ascending id.
  void UpdateParam();

 protected:
  MyCreationDataMgr() : DataMgr(kName, kPath, RESULT_DATA_TABLE) {}
};
