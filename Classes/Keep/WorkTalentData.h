// One talent of the talent keep's work set: whether it plays, how often it was granted (once for
// being learned, once per pet that binds it) and its table row.
#pragma once

#include <cstdint>

struct TalentData;

struct WorkTalentData {
  bool active = true;
  uint8_t count = 0;
  const TalentData* row = nullptr;
};
