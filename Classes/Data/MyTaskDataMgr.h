// The pool of daily tasks: the table "Data/Mission.json".
#pragma once

#include <vector>

#include "Data/DataMgr.h"
#include "Data/TaskData.h"

class MyTaskDataMgr : public DataMgr<uint16_t, TaskData> {
 public:
  static constexpr const char* kName = "MyTaskDataMgr";
  static constexpr const char* kPath = "Data/Mission.json";

  using DataMgr::TryGetData;
  /// Appends every task awarding `item`, by ascending id, behind what `out` holds.
  void GetListByRewardType(std::vector<const TaskData*>& out, int32_t item) const;

 protected:
  MyTaskDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
