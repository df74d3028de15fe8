// The HUD's answer to a dying unit that asks for an element slot (command 9): the slot reserved for
// the orb's flight, or none.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

struct ElementStockData {
  /// Design position of the reserved slot: the orb's flight target.
  engine::Vec2 stockPos;
  /// The reserved slot, 0 to 11.
  uint16_t stockIndex = 0;
  /// True when a slot was reserved; no orb is dropped otherwise.
  bool isReserve = false;
};
