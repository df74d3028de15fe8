// Tuning constants compiled into the game: spawn placement, timings, talent re-roll prices, daily
// task counts and the screen shake. Set by the constructor and never written afterwards.
#pragma once

#include <array>
#include <cstdint>

#include "Base/Singletonable.h"

class MySetUp : public Singletonable {
 public:
  /// Seconds of walking ahead of the field at which monsters appear.
  float spawnSpread = 3.0f;
  /// Percent chance of the full spawn distance.
  uint8_t spawnSpreadRate = 50;
  /// Seconds between the wander directions of a blinded monster.
  float blindTurnTime = 3.0f;
  /// Seconds between two reports of a moving touch.
  float touchHoldTime = 0.2f;
  /// Seconds from the end of a battle to the result.
  float gameOverDelay = 5.0f;
  /// Seconds the bonus runner flees after its first hit, and its speed factor meanwhile.
  float mimicryFleeTime = 10.0f;
  float mimicrySpeedUp = 4.0f;
  /// Talent re-roll prices by pet rank 0 to 6: money base, diamonds, and the money growth per re-roll.
  std::array<uint16_t, 7> washMoneyBase = {9999, 100, 500, 1000, 1500, 2000, 2500};
  std::array<uint8_t, 7> washDiamond = {10, 1, 2, 3, 4, 5, 6};
  float washMoneyGrowth = 1.2f;
  /// Daily tasks of reward type 1 and 2 drawn for a new day.
  uint8_t dailyTaskCount1 = 3;
  uint8_t dailyTaskCount2 = 3;
  /// One screen shake: its length in seconds, and the factors of sin(r * frequency) * r * amplitude.
  float shakeTime = 0.25f;
  int32_t shakeFrequency = 50;
  int32_t shakeAmplitude = 30;

 protected:
  MySetUp() = default;
};
