// The boss's HP bar in a battle.
#pragma once

#include "Base/Singletonable.h"

class MyBossBlood : public Singletonable {
 protected:
  MyBossBlood() = default;
};
