// The argument of lobby command 15: a tool screen was shown or hidden.
#pragma once

#include <cstdint>

struct MoveToolButtonData {
  /// The tool screen's UI index, 11 to 15.
  int32_t type = 0;
  /// Whether that screen is now shown.
  bool up = false;
};
