// One row of "Data/Intensify.json": an intensify type of the talent values, with the group bits that
// masked talent gifts match.
#pragma once

#include <cstdint>
#include <string>

class DataRow;

struct IntensifyData {
  IntensifyData() = default;
  explicit IntensifyData(DataRow& row);
  uint16_t GetKey() const { return IntensifyID; }

  uint16_t IntensifyID = 0;
  uint32_t Intensify_Mask = 0;
  std::string Intensify_PS;
};
