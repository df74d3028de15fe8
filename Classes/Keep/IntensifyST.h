// One entry of the talent keep's intensify table: a base that a skill level sets, and the amount and
// the rate (ten-thousandths) that talent gifts add. Its value is (base + add) * (10000 + rate) / 10000.
#pragma once

#include <cstdint>

struct IntensifyST {
  int32_t base = 0;
  int32_t add = 0;
  int32_t rate = 0;

  /// The value, computed in 64 bits, the division truncating toward zero, saturated to 32 bits.
  int32_t GetValue() const { return GetValueOver(base); }
  /// The value with `over` in place of the base (the pet team's HP or attack sum).
  int32_t GetValueOver(int32_t over) const;
  /// add += v and rate += v, saturating instead of overflowing.
  void AddAmount(int32_t v);
  void AddRate(int32_t v);
};
