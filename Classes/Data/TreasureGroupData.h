// The rows of one treasure box type with their total weight, for one weighted draw per box.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Data/TreasureData.h"

struct TreasureGroupData {
  /// Adds the row's weight to the total, records the new total as the row's running sum and takes
  /// the row. A row whose weight would take the total beyond 65535 is refused (false) and left with
  /// the caller, who reports it.
  bool Add(std::unique_ptr<TreasureData>& row);
  /// The first row whose running sum is greater than a draw modulo the total; null when the type has
  /// no weight at all.
  const TreasureData* Random() const;

  uint16_t totalWeight = 0;
  std::vector<std::unique_ptr<const TreasureData>> rows;
};
