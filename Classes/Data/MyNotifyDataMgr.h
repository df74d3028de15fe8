// The titles and texts of on-screen notices: the table "Data/Notify.json". A row of type 0 is not
// kept, so a notice of a type without row is built from the default row (type 0) and dropped.
#pragma once

#include "Data/DataMgr.h"
#include "Data/NotifyData.h"

class MyNotifyDataMgr : public DataMgr<NotifyType, NotifyData> {
 public:
  static constexpr const char* kName = "MyNotifyDataMgr";
  static constexpr const char* kPath = "Data/Notify.json";

  uint32_t InitData() override;
  using DataMgr::TryGetData;
  /// Enters a row under its type, replacing an earlier one; a row of type 0 is not kept.
  void AddData(const NotifyData& row);

 protected:
  MyNotifyDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
