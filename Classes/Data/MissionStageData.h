// One award of a login-reward event: due while fewer than `day` awards of the event were claimed.
#pragma once

#include <cstdint>

struct MissionStageData {
  /// The PropType awarded.
  int32_t item = 0;
  int32_t day = 0;
  int32_t count = 0;
};
