/*
 * Both random functions work on the C library's one process-wide state, so a seed fixes the
 * sequence for all callers of NextRandom.
 */
#include "Base/Random.h"

#include <cstdlib>

int32_t NextRandom() { return static_cast<int32_t>(lrand48()); }

void SeedRandom(int32_t seed) { srand48(seed); }

// The bounds are tested on the 32-bit value before narrowing, since casting -1 straight to
// uint16_t would give 65535.
uint16_t ClampRate(int32_t rate) {
  if (rate < 0) return 0;
  if (rate > 10000) return 10000;
  return static_cast<uint16_t>(rate);
}
