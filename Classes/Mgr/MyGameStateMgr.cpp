/*
 * Holds the current game state and broadcasts each accepted change to the listeners of the state
 * event. A request passes the lock, the same-state test and the pause and resume rules before it
 * is stored and sent out. The start and resume states are only announced in passing, since a
 * second request moves them on to running. Scene entries feed the machine from outside.
 */
#include "Mgr/MyGameStateMgr.h"

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Mgr/SceneChangeData.h"
#include "engine/core/Director.h"

MyGameStateMgr::MyGameStateMgr() { RegistEventSceneChange(); }

void MyGameStateMgr::Create() {
  TraceStep(kName, "Create");
  gameState = GameState_None;
  locked = false;
}

void MyGameStateMgr::Load() { TraceStep(kName, "Load"); }

void MyGameStateMgr::Bind() { TraceStep(kName, "Bind"); }

void MyGameStateMgr::Start() { TraceStep(kName, "Start"); }

void MyGameStateMgr::Destroy() { TraceStep(kName, "Destroy"); }

void MyGameStateMgr::ChangGameState(GameStateType state) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  debug->Log(LOG_GAMESTATE, "MyGameStateMgr::ChangGameState %d", state);
  if (locked) {
    debug->Warn(RESULT_LOCKED, "MyGameStateMgr::ChangGameState fail when lock, %d -> %d", gameState, state);
    return;
  }
  if (state == gameState) return;
  // Only a running battle pauses, and only a paused one resumes: a decided battle (5) never runs again.
  if ((state == GameState_Pause && gameState != GameState_Running) ||
      (state == GameState_Resume && gameState != GameState_Pause)) {
    debug->Warn(RESULT_BAD_STATE, "MyGameStateMgr::ChangGameState %d -> %d refused", gameState, state);
    return;
  }
  // Stored before the broadcast, because the payload is the address of this field.
  gameState = state;
  NotifyWorld();
  // The lock is open again here, so the nested call is accepted: a request for 3 gives listeners 3
  // and then 4.
  if (gameState == GameState_Start || gameState == GameState_Resume) ChangGameState(GameState_Running);
}

void MyGameStateMgr::NotifyWorld() {
  // Listeners run inside the dispatch, so a state request from one of them meets the lock and is
  // refused instead of nesting broadcasts.
  locked = true;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventGameStateChange, &gameState);
  locked = false;
}

void MyGameStateMgr::OnEventSceneChange(engine::EventCustom* event) {
  const auto* data = static_cast<const SceneChangeData*>(event->getUserData());
  if (data->phase == 1) ChangGameState(GameState_SceneEntered);
}
