// The scene chain: logo to loading, the lobby, its reload and the battle entry.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Base/CoreConstants.h"
#include "Base/MySingleton.h"
#include "Mgr/MyUIMgr.h"
#include "Mgr/SceneChangeData.h"
#include "Scene/EmptyScene.h"
#include "Scene/LobbyFixture.h"
#include "Scene/LogoScene.h"
#include "Scene/WaitEmptyScene.h"
#include "Scene/WaitScene.h"
#include "UI/UIWait.h"
#include "engine/core/Director.h"

namespace {
using Announcement = std::pair<int, int>;  // phase, kind

// Records the scene change announcements in the order they are made, so a test can compare the
// whole sequence. A test interested only in a later change clears the list once its starting scene
// has entered.
class SceneChainTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kEventSceneChange, 100, [this](engine::EventCustom* event) {
          // Phase and kind are copied out, since the data belongs to the event and need not
          // outlive it.
          const auto* data = static_cast<const SceneChangeData*>(event->getUserData());
          heard.emplace_back(data->phase, data->current);
        });
  }
  std::vector<Announcement> heard;
  engine::ListenerId listener = 0;
};

TEST_F(SceneChainTest, TheLogoHandsOverToTheLoadingSceneThreeSecondsAfterItsEntry) {
  engine::Director::getInstance()->runWithScene(LogoScene::CreateScene());
  // At 60 frames a second, 180 frames are the three seconds. The logo still runs after the last of
  // them, and the single step below brings the change.
  step(180);
  EXPECT_EQ(RunningScene(), "LogoScene");
  step();
  EXPECT_EQ(RunningScene(), "LoadingScene");
  EXPECT_EQ(heard, (std::vector<Announcement>{{0, Scene_Logo}, {1, Scene_Logo}, {0, Scene_Loading}, {1, Scene_Loading}}));
}

TEST_F(SceneChainTest, TheLobbyReloadSceneLeadsBackToANewLobby) {
  LoadGame();
  const WaitScene* first = Enter<WaitScene>(WaitScene::CreateScene());
  ASSERT_NE(first, nullptr);
  // Drops the announcements of the first lobby's entry.
  heard.clear();
  // Entering takes one frame, in which the scene already asks for the lobby. The lobby therefore
  // waits as the next scene until the following step swaps it in.
  Enter<WaitEmptyScene>(WaitEmptyScene::CreateScene());
  EXPECT_EQ(NextScene(), "WaitScene") << "asked for at once";
  step();
  EXPECT_EQ(heard, (std::vector<Announcement>{{0, Scene_WaitEmpty}, {1, Scene_WaitEmpty}, {0, Scene_Wait}, {1, Scene_Wait}}));
  EXPECT_EQ(RunningScene(), "WaitScene");
  EXPECT_TRUE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(UIWait::kUIIndex));
}

TEST_F(SceneChainTest, LeavingTheLobbyForTheBattleEntryUnregistersTheLobbyScreens) {
  LoadGame();
  Enter<WaitScene>(WaitScene::CreateScene());
  // Makes sure the screen was registered, so that its absence after the change proves the removal.
  ASSERT_TRUE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(UIWait::kUIIndex));
  heard.clear();
  Enter<EmptyScene>(EmptyScene::CreateScene());
  EXPECT_EQ(heard, (std::vector<Announcement>{{0, Scene_Empty}, {1, Scene_Empty}}));
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(UIWait::kUIIndex));
  EXPECT_FALSE(MySingleton<MyUIMgr>::GetInstance()->ContainsUI(WaitScene::kFriendPetUIIndex));
  EXPECT_EQ(countLines("MyBattleMgr::Start poStageData_ is null\n"), 1u) << "no stage chosen: no battle";
}
}  // namespace
