/*
 * Checks how a requested game state becomes broadcasts and a stored state. Start and resume are
 * passing states: each is announced and then followed by running within the same call. A request
 * made by a listener during a broadcast is refused, and entering a scene sets a state of its own.
 */
#include <gtest/gtest.h>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Mgr/MyGameStateMgr.h"
#include "ShellFixture.h"

namespace {

class MyGameStateMgrTest : public ShellTest {
 protected:
  MyGameStateMgr* states() { return MySingleton<MyGameStateMgr>::GetInstance(); }
};

TEST_F(MyGameStateMgrTest, ChangesBroadcastAndStartAndResumePassOnToRunning) {
  struct Case {
    GameStateType from;
    GameStateType request;
    std::vector<GameStateType> broadcasts;
  };
  const Case cases[] = {
      {GameState_Prepare, GameState_Start, {GameState_Start, GameState_Running}},
      {GameState_Pause, GameState_Resume, {GameState_Resume, GameState_Running}},
      {GameState_Running, GameState_Pause, {GameState_Pause}},
      {GameState_Running, GameState_Running, {}},
  };
  for (const Case& c : cases) {
    // The starting state is set before the recorder exists and before the log is cleared, so
    // neither its broadcasts nor its log lines are counted. In the last case both requests are the
    // same and would write the same line.
    states()->ChangGameState(c.from);
    EventRecorder<GameStateType> heard(kEventGameStateChange);
    clearLines();
    states()->ChangGameState(c.request);
    EXPECT_EQ(heard.got, c.broadcasts) << c.request;
    // Asking for the present state broadcasts nothing and leaves it unchanged, yet the request is
    // still logged once.
    EXPECT_EQ(states()->GetGameState(), c.broadcasts.empty() ? c.from : c.broadcasts.back()) << c.request;
    EXPECT_EQ(states()->IsGameStart(), states()->GetGameState() == GameState_Running);
    EXPECT_EQ(countLines("MyGameStateMgr::ChangGameState " + std::to_string(c.request) + "\n"), 1u);
  }
}

TEST_F(MyGameStateMgrTest, ChangeAskedForDuringTheBroadcastIsRefused) {
  std::vector<GameStateType> seen;
  ScopedListener listener(kEventGameStateChange, [this, &seen](engine::EventCustom* event) {
    seen.push_back(*static_cast<GameStateType*>(event->getUserData()));
    // This request arrives while Start is being announced. It is dropped, not queued: Running
    // follows as usual and Over is never broadcast.
    if (seen.back() == GameState_Start) states()->ChangGameState(GameState_Over);
  });

  states()->ChangGameState(GameState_Start);
  EXPECT_EQ(seen, (std::vector<GameStateType>{GameState_Start, GameState_Running}));
  EXPECT_EQ(countLines("MyGameStateMgr::ChangGameState fail when lock, 3 -> 5\n"), 1u);
  EXPECT_EQ(warnings(RESULT_LOCKED), 1u);
  EXPECT_EQ(states()->GetGameState(), GameState_Running);
}

TEST_F(MyGameStateMgrTest, SceneEntrySetsStateOneOnlyWhenItDiffers) {
  EnterScene<Scene_Loading>();
  EventRecorder<GameStateType> heard(kEventGameStateChange);
  // The loading scene has already left the state at SceneEntered, so this entry has nothing to
  // change.
  EnterScene<Scene_Wait>();
  EXPECT_TRUE(heard.got.empty());

  states()->ChangGameState(GameState_Result);
  // Drops the broadcast of Result itself, so that the recorder holds just what the scene entry
  // sends.
  heard.got.clear();
  EnterScene<Scene_Wait>();
  EXPECT_EQ(heard.got, (std::vector<GameStateType>{GameState_SceneEntered}));
}

}  // namespace
