// One row of "Data/TBox.json": a possible content of a treasure box of one type, drawn by weight
// among the rows of its type.
#pragma once

#include <cstdint>

#include "Data/DataReference.h"

class DataRow;

struct TreasureData {
  TreasureData() = default;
  explicit TreasureData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  uint8_t GetKey() const { return type; }

  /// Items given at `level`: "Tbox_ItemData1" + ("Tbox_ItemData2" + a random part of the range up to
  /// "Tbox_ItemData3") x level, truncated toward zero and kept to the signed 32-bit range. No number
  /// is drawn when the range is empty.
  int32_t GetRandomNumber(uint16_t level) const;

  uint8_t type = 0;
  uint16_t weight = 0;
  /// The running sum of its type's weights, in file order, up to this row; set when grouped.
  uint16_t weightSum = 0;
  int32_t countBase = 0;
  double countPerLevel = 0.0;
  /// "Tbox_ItemData3" - "Tbox_ItemData2".
  double valueRange = 0.0;
  /// The PropType given.
  int32_t item = 0;
};
