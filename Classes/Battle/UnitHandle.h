// A battle unit as held beyond one effect chain: the unit's slot in the item manager's list and the
// serial of its placement. It resolves to null once the unit died, left or was placed again.
#pragma once

#include <cstdint>

struct UnitHandle {
  uint32_t slot = 0;
  /// 0 never names a placement.
  uint32_t serial = 0;
};
