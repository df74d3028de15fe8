/*
 * Scans the whole table for one reward item; without a match `out` stays as it was.
 */
#include "Data/MyTaskDataMgr.h"

void MyTaskDataMgr::GetListByRewardType(std::vector<const TaskData*>& out, int32_t item) const {
  for (const auto& [id, task] : table.GetMap()) {
    if (task->awardItem == item) out.push_back(task.get());
  }
}
