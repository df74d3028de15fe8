// The game-state machine: the one state of the running scene, every change broadcast as
// "eGameStateChange" with the address of the state (a 32-bit GameStateType) as payload.
#pragma once

#include "Base/RecvSceneChange.h"
#include "Base/Singletonable.h"
#include "Mgr/GameStateType.h"

class MyGameStateMgr : public Singletonable, public RecvSceneChange {
 public:
  static constexpr const char* kName = "MyGameStateMgr";

  /// Sets the state 0 and clears the lock, without a broadcast.
  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  void Destroy() override;

  /// Stores and broadcasts a new state; states 3 and 8 pass on to 4 at once. Asking for the current
  /// state does nothing; asking during the broadcast is refused with warning 1008; a pause (7) is
  /// taken only from state 4 and a resume (8) only from 7, otherwise warning 111 and nothing
  /// changes.
  void ChangGameState(GameStateType state);
  GameStateType GetGameState() const { return gameState; }
  bool IsGameStart() const { return gameState == GameState_Running; }

  /// Every scene entry (phase 1) asks for state 1.
  void OnEventSceneChange(engine::EventCustom* event) override;

 protected:
  MyGameStateMgr();

 private:
  void NotifyWorld();

  GameStateType gameState = GameState_None;
  bool locked = false;
};
