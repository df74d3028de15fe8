// The boss's HP bar: forwards each percent to the battle HUD, which shows its boss bar.
#pragma once

#include "Base/Singletonable.h"
#include "Battle/Bloodable.h"

class MyBossBlood : public Singletonable, public Bloodable {
 public:
  /// HUD command 7 with the percent; nothing is remembered.
  void SetPercent(float percent) override;

 protected:
  MyBossBlood() = default;
};
