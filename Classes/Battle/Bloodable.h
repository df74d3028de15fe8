// Where a unit reports its HP: the pooled bar over a monster, or the HUD's boss and player bars.
// Percent values are 32-bit floats where 100.0 is a full bar, passed on unclamped.
#pragma once

#include "engine/base/Types.h"

class Bloodable {
 public:
  virtual ~Bloodable() = default;
  virtual void SetPercent(float percent) = 0;
  /// Follows the unit; the HUD bars stay where they are.
  virtual void SetPosition(const engine::Vec2&) {}
  /// The unit died or left; the HUD bars stay.
  virtual void SetDead() {}
};
