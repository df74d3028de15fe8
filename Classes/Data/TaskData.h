// One row of "Data/Mission.json": a daily task of the pool.
#pragma once

#include <cstdint>
#include <string>

#include "Data/DataReference.h"

class DataRow;

struct TaskData {
  TaskData() = default;
  explicit TaskData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  uint16_t GetKey() const { return id; }

  /// Gives the task's award to the item bag.
  void AddReward() const;

  uint16_t id = 0;
  /// The ProgressType counter the task watches.
  uint16_t type = 0;
  /// Counter value that completes the task.
  int32_t target = 0;
  int32_t awardCount = 0;
  /// The PropType awarded.
  int32_t awardItem = 0;
  std::string directions;
};
