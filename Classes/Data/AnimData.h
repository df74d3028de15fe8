// One row of "Data/EffectAnim.json": an effect animation's node file with its timeline.
#pragma once

#include <cstdint>
#include <string>

class DataRow;

struct AnimData {
  AnimData() = default;
  explicit AnimData(DataRow& row);
  uint16_t GetKey() const { return id; }
  uint16_t GetID() const { return id; }

  uint16_t id = 0;
  std::string path;
};
