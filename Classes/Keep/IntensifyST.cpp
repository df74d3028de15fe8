/*
 * Computes an entry's value and adds to its parts with saturation.
 */
#include "Keep/IntensifyST.h"

#include "Keep/Saturate.h"

int32_t IntensifyST::GetValueOver(int32_t over) const {
  // Saturating the sum first keeps the next product within 64 bits. Over 200, add 50, rate 1000:
  // 250 x 11000 / 10000 = 275.
  const int64_t sum = SaturateToInt32(static_cast<int64_t>(over) + add);
  return SaturateToInt32(sum * (10000 + static_cast<int64_t>(rate)) / 10000);
}

void IntensifyST::AddAmount(int32_t v) { add = SaturateToInt32(static_cast<int64_t>(add) + v); }

void IntensifyST::AddRate(int32_t v) { rate = SaturateToInt32(static_cast<int64_t>(rate) + v); }
