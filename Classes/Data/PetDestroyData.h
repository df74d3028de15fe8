// One row of "Data/DemonD.json": the materials releasing a pet of one rank gives back; several rows
// of a rank are drawn from at random.
#pragma once

#include <cstdint>

class DataRow;

struct PetDestroyData {
  PetDestroyData() = default;
  explicit PetDestroyData(DataRow& row);
  uint8_t GetKey() const { return rank; }

  uint8_t rank = 0;
  uint8_t smallCount = 0;
  uint8_t mediumCount = 0;
  uint8_t largeCount = 0;
};
