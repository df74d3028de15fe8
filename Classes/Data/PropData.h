// One row of "Data/ItemData.json": an item kind; its id is the item's PropType.
#pragma once

#include <cstdint>
#include <string>

class DataRow;

struct PropData {
  PropData() = default;
  explicit PropData(DataRow& row);
  uint16_t GetKey() const { return id; }

  /// "ItemData_Use" above 0: the item can be used from the bag.
  bool usable = false;
  uint16_t id = 0;
  /// The most units the bag holds.
  uint16_t maxNumber = 0;
  std::string name;
  /// Sprite-frame name of the icon.
  std::string boxPath;
  /// Sprite-frame name of the picture shown when a treasure box gives the item.
  std::string path;
  std::string description;
};
