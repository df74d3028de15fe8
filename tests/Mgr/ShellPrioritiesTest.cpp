/*
 * Proves that five managers do their work at a fixed place in the order of an event's listeners,
 * four on a scene change and one on a game state change. Each table row puts its manager into a
 * state that the event should alter, fires the event and asks the same question from two probes,
 * one running before the manager and one after. The managers are singletons whose state outlasts a
 * row, so each row first enters a loading scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Base/CoreConstants.h"
#include "Data/AudioData.h"
#include "Mgr/MyAudioMgr.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "ShellFixture.h"

namespace {

using ShellPrioritiesTest = ShellTest;

// Each manager's work is probed by a listener just below and one just above its priority: only the
// second sees it done (ties run in registration order, and the managers registered first). The last
// broadcast of each trigger is the one probed.
TEST_F(ShellPrioritiesTest, ManagersHearTheirEventsAtTheirPriorities) {
  MyScreenMgr* screen = MySingleton<MyScreenMgr>::GetInstance();
  MyNoticeMgr* notices = MySingleton<MyNoticeMgr>::GetInstance();
  MyAudioMgr* audio = MySingleton<MyAudioMgr>::GetInstance();
  MyGameStateMgr* states = MySingleton<MyGameStateMgr>::GetInstance();
  MyTimeMgr* time = MySingleton<MyTimeMgr>::GetInstance();
  AudioData music;
  music.index = 1;
  music.path = "Sound/None.mp3";

  struct Case {
    const char* manager;
    const std::string& event;
    int priority;
    std::function<void()> arrange;
    std::function<bool(engine::EventCustom*)> done;
    std::function<void()> trigger;
  };
  // Building the scene is enough here, as the layer announces itself in init. The game state row
  // has to run the scene for a frame as well, because its manager goes back to the entered state
  // on entry.
  const auto newLobby = [] { KindLayer<Scene_Wait>::CreateScene(); };
  const auto layerOf = [](engine::EventCustom* e) { return static_cast<SceneChangeData*>(e->getUserData())->layer; };
  const Case cases[] = {
      {"MyScreenMgr", kEventSceneChange, 1, [] {},
       [&](engine::EventCustom* e) { return screen->GetVisibleRoot() == layerOf(e); }, newLobby},
      {"MyNoticeMgr", kEventSceneChange, 10, [&] { notices->ShowNotice(true); },
       [&](engine::EventCustom*) { return !notices->IsShowing(); }, newLobby},
      {"MyAudioMgr", kEventSceneChange, 10, [&] { audio->PlayBG(&music); },
       [&](engine::EventCustom*) { return audio->GetCurrentBG() == nullptr; }, newLobby},
      {"MyGameStateMgr", kEventSceneChange, 10, [&] { states->ChangGameState(GameState_Result); },
       [&](engine::EventCustom*) { return states->GetGameState() == GameState_SceneEntered; },
       [] { EnterScene<Scene_Wait>(); }},
      {"MyTimeMgr", kEventGameStateChange, 10, [] {},
       [&](engine::EventCustom*) { return time->IsStepping(); },
       [&] { states->ChangGameState(GameState_Running); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manager);
    EnterScene<Scene_Loading>();
    c.arrange();
    std::vector<bool> before, after;
    ScopedListener low(c.event, [&](engine::EventCustom* e) { before.push_back(c.done(e)); }, c.priority - 1);
    // Same number as the manager's own, so this probe comes second only because it registers
    // later.
    ScopedListener high(c.event, [&](engine::EventCustom* e) { after.push_back(c.done(e)); }, c.priority);
    c.trigger();
    // Reading the last element of an empty vector is undefined, so a trigger that reached no probe
    // stops the test here.
    ASSERT_FALSE(before.empty() || after.empty());
    EXPECT_FALSE(before.back());
    EXPECT_TRUE(after.back());
  }
  notices->ShowNotice(false);
}

}  // namespace
