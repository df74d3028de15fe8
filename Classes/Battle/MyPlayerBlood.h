// The player line's HP bar in a battle.
#pragma once

#include "Base/Singletonable.h"

class MyPlayerBlood : public Singletonable {
 protected:
  MyPlayerBlood() = default;
};
