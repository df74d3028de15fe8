// One row of "Data/SkillLv.json": one level of one skill kind, keyed kind x 100 + level, with the
// price of the next upgrade, the attack figure shown and the intensify bases the level sets.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "Data/DataReference.h"

class DataRow;

struct SkillLevelData {
  /// One base value the level gives to an intensify type.
  struct IntensifyBase {
    uint16_t type = 0;
    int32_t value = 0;
  };

  /// The default row: everything 0 but the two prices, which no one can pay.
  SkillLevelData() = default;
  /// A kind above 654 or a level above 99, whose key would alias another kind's row, rejects the row.
  explicit SkillLevelData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  uint16_t GetKey() const { return key; }

  /// Sets the base of each intensify type of the row, in order.
  void Play() const;

  uint8_t SkillLv_Lv = 0;
  uint16_t key = 0;
  uint16_t SkillLv_Kind = 0;
  int32_t Skill_GCoin = std::numeric_limits<int32_t>::max();
  int32_t Skill_MCoin = std::numeric_limits<int32_t>::max();
  /// In hundredths.
  uint32_t SkillLv_Atk = 0;
  /// "SkillLv_Data": [intensify type, value] pairs, at most 255.
  std::vector<IntensifyBase> bases;
};
