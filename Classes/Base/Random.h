// The game's one source of random numbers, and the clamp of rates in ten-thousandths.
#pragma once

#include <cstdint>

/// The C library's lrand48(): uniform over 0 to 2^31 - 1. A pick among n is NextRandom() % n, a
/// chance in ten-thousandths is NextRandom() % 10000 against the rate.
int32_t NextRandom();
/// Seeds the generator (srand48).
void SeedRandom(int32_t seed);
/// A rate in ten-thousandths kept to 0..10000.
uint16_t ClampRate(int32_t rate);
