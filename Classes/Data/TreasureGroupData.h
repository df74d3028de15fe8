// The rows of one treasure box type with their total weight, for one weighted draw per box.
#pragma once

#include <cstdint>
#include <vector>

#include "Data/TreasureData.h"

struct TreasureGroupData {
  /// Adds the row's weight to the total and records the new total as the row's running sum. A row
  /// whose weight would take the total beyond 65535 is refused (false); its caller reports it.
  bool Add(TreasureData* row);
  /// The first row whose running sum is greater than a draw modulo the total; null when the type has
  /// no weight at all.
  TreasureData* Random() const;

  uint16_t totalWeight = 0;
  /// Not owned: the table frees them.
  std::vector<TreasureData*> rows;
};
