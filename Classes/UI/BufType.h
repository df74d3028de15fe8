// The kind of one row of the lobby's buff list.
#pragma once

#include <cstdint>

enum BufType : int32_t {
  /// Battles left with double money.
  Buf_MoneyDouble = 0,
  /// Battles left with double treasure drops.
  Buf_TBoxDropDouble = 1,
};
