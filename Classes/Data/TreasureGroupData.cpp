/*
 * Groups treasure rows under running weight sums, so that one draw picks a row in proportion to
 * its weight.
 */
#include "Data/TreasureGroupData.h"

#include "Base/Random.h"

bool TreasureGroupData::Add(std::unique_ptr<TreasureData>& row) {
  // Summed in 32 bits so that an overflow shows before anything is changed.
  uint32_t total = static_cast<uint32_t>(totalWeight) + row->weight;
  if (total > 0xFFFF) return false;
  totalWeight = static_cast<uint16_t>(total);
  row->weightSum = totalWeight;
  rows.push_back(std::move(row));
  return true;
}

const TreasureData* TreasureGroupData::Random() const {
  if (totalWeight == 0) return nullptr;
  auto draw = static_cast<uint16_t>(NextRandom() % totalWeight);
  // Weights 3, 0, 2 give sums 3, 3, 5: draws 0 to 2 take the first row, 3 and 4 the third, and the
  // weightless row is never taken.
  for (const auto& row : rows) {
    if (row->weightSum > draw) return row.get();
  }
  return nullptr;
}
