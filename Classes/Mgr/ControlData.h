// The payload of "eControlUpdate": one touch on the battle field in design coordinates.
#pragma once

#include <cstdint>

struct ControlData {
  /// 0 none, 1 touching, 2 ended with a swipe, 3 released.
  int32_t touchState = 0;
  float posX = 0.0f;
  float posY = 0.0f;
  /// Swipe delta (end minus start) in design units; 0 while touching.
  float deltaX = 0.0f;
  float deltaY = 0.0f;
};
