// The element of a skill or an orb: 1 to 4 are the elements that monsters drop as orbs and the HUD
// stocks and combines, 5 the fifth.
#pragma once

#include <cstdint>

using ElementType = int32_t;

inline constexpr ElementType kStockElementFirst = 1;
inline constexpr ElementType kStockElementLast = 4;
