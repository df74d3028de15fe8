// One row of "Data/DemonUP.json": what raising a pet's attack or HP from this level to the next costs.
#pragma once

#include <cstdint>

class DataRow;

struct PetLvData {
  PetLvData() = default;
  explicit PetLvData(DataRow& row);
  uint8_t GetKey() const { return level; }

  uint8_t level = 0;
  /// Small, medium and large materials: items 3, 4, 5 for attack, 6, 7, 8 for HP.
  uint16_t smallCount = 0;
  uint16_t mediumCount = 0;
  uint16_t largeCount = 0;
  int32_t money = 0;
};
