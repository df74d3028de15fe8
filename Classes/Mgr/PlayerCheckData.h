// The summary of a server save found for a Facebook id, as the friends screen shows it.
#pragma once

#include <cstdint>

struct PlayerCheckData {
  int32_t ID = 0;
  int32_t Money = 0;
  int32_t Diamond = 0;
  int32_t HP = 0;
  int32_t Attack = 0;
};
