// The player line's HP bar: forwards each percent to the HUD, the wall screen and the result
// screen, plays the wall's hit when the HP went down, and remembers the last percent, which decides
// the stars of a won battle. Commands to screens that are not registered are dropped, so it is
// harmless outside a battle.
#pragma once

#include "Base/Singletonable.h"
#include "Battle/Bloodable.h"

class MyPlayerBlood : public Singletonable, public Bloodable {
 public:
  /// HUD command 8, wall command 2, result command 12, then the wall's hit (command 3) when the
  /// percent fell below the remembered one; then the percent is remembered.
  void SetPercent(float percent) override;
  /// The last percent sent (100.0 before any), negative after a killing blow.
  float GetPercent() const { return percent; }

 protected:
  MyPlayerBlood() = default;

 private:
  float percent = 100.0f;
};
