// Narrowing of 64-bit results to the signed 32-bit range, saturating instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t SaturateToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
