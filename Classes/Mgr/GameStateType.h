// The game states of the running scene, broadcast by "eGameStateChange".
#pragma once

#include <cstdint>

enum GameStateType : int32_t {
  GameState_None = 0,
  GameState_SceneEntered = 1,
  GameState_Prepare = 2,
  GameState_Start = 3,
  GameState_Running = 4,
  GameState_Over = 5,
  GameState_Result = 6,
  GameState_Pause = 7,
  GameState_Resume = 8,
};
