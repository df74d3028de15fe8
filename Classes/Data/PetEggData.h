// One row of "Data/DemonEgg.json": an egg the summons hatch, with its rank weights as running sums.
#pragma once

#include <array>
#include <cstdint>

class DataRow;

struct PetEggData {
  PetEggData() = default;
  /// Entry i (1 to 6) of `rankWeights` is the sum of the weights of ranks 1 to i, entry 0 the total.
  /// Weights summing beyond 65535 are warning 1011; the sums then stop at 65535.
  explicit PetEggData(DataRow& row);
  uint16_t GetKey() const { return id; }

  /// The hatched rank for a draw: the first rank whose running sum is greater than the draw modulo
  /// the total; 0 when the total is 0.
  uint8_t RandomRank() const;

  uint16_t id = 0;
  uint16_t eggMask = 0;
  std::array<uint16_t, 7> rankWeights = {};
};
