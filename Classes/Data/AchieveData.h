// One row of "Data/Achievement.json": one level of one achievement, keyed type x 100 + level; the
// levels of a type run 1, 2, 3 ... as the steps of one chain.
#pragma once

#include <cstdint>
#include <string>

#include "Data/DataReference.h"

class DataRow;

struct AchieveData {
  AchieveData() = default;
  /// A type above 65535 or a level above 99, whose key would alias another row's, rejects the row.
  explicit AchieveData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  uint32_t GetKey() const { return key; }

  /// Gives the level's award to the item bag.
  void AddReward() const;

  uint8_t level = 0;
  /// The ProgressType counter the achievement watches.
  uint16_t type = 0;
  uint32_t key = 0;
  /// Counter value at which the level is reached.
  int32_t target = 0;
  int32_t awardCount = 0;
  /// The PropType awarded.
  int32_t awardItem = 0;
  std::string directions;
  /// The Play achievement unlocked with the level; empty for none.
  std::string platformId;
};
