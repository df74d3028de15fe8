/*
 * Stores an egg's rank weights as running sums, so that one draw and a short scan pick the rank.
 */
#include "Data/PetEggData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

namespace {
constexpr uint32_t kMaxTotal = 0xFFFF;
}

PetEggData::PetEggData(DataRow& row) : id(static_cast<uint16_t>(row.GetKey(TableKey::DemonEggID, 0xFFFF))) {
  uint32_t sum = 0;
  bool overflow = false;
  for (int rank = 1; rank <= 6; ++rank) {
    sum += static_cast<uint16_t>(row.GetInt(TableKey::DemonEggKeys[rank]));
    // Held at the limit so that the 16-bit cast cannot wrap; the ranks after this one add nothing
    // and cannot be drawn.
    if (sum > kMaxTotal) {
      sum = kMaxTotal;
      overflow = true;
    }
    rankWeights[rank] = static_cast<uint16_t>(sum);
  }
  rankWeights[0] = static_cast<uint16_t>(sum);
  if (overflow) row.Report(TableKey::DemonEggKeys[6], "weights add up beyond 65535, the sums stop there");
  eggMask = static_cast<uint16_t>(row.GetInt(TableKey::DemonEggKeys[7]));
}

uint8_t PetEggData::RandomRank() const {
  if (rankWeights[0] == 0) return 0;
  auto draw = static_cast<uint16_t>(NextRandom() % rankWeights[0]);
  for (uint8_t rank = 1; rank <= 6; ++rank) {
    // With weights 50, 30, 20, 0, 0, 0 the sums are 50, 80, 100, 100, 100, 100: a draw of 80 gives
    // rank 3, and a rank of weight 0 never comes up.
    if (rankWeights[rank] > draw) return rank;
  }
  return 0;
}
