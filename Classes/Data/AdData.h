// One row of "Data/AD.json": a promotion picture; the ids order the pictures.
#pragma once

#include <cstdint>
#include <string>

class DataRow;

struct AdData {
  AdData() = default;
  explicit AdData(DataRow& row);
  uint16_t GetKey() const { return id; }

  uint16_t id = 0;
  /// Sprite-frame name of the picture.
  std::string path;
};
