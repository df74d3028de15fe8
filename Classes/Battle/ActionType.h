// The role animations of the battle units, played by name.
#pragma once

#include <cstdint>

enum ActionType : int32_t {
  Action_None = 0,
  Action_Start = 1,
  Action_Walk = 2,
  Action_Stand = 3,
  Action_Atk = 4,
  Action_Hit = 5,
  Action_Die = 6,
  Action_Cheer = 7,
  Action_Flee = 8,
};
