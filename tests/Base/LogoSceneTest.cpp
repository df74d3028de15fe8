// Scene announcements and the logo scene.
#include <gtest/gtest.h>

#include "Base/CoreConstants.h"
#include "App/Lifecycle.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Mgr/MySceneMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Scene/LogoScene.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "support/GameFixture.h"

namespace {
// A listener on the scene-change event stores each announcement as a Heard, and the tests read the
// list back: phase 0 comes when a scene is initialised, phase 1 when it is entered. The numbers
// are copied out of the event data, so an entry keeps the state of its own moment. The logo's
// fades are then followed frame by frame.
struct Heard {
  int phase;
  int previous;
  int current;
};

class LogoSceneTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kEventSceneChange, 5, [this](engine::EventCustom* e) {
          const auto* data = static_cast<const SceneChangeData*>(e->getUserData());
          heard_.push_back({data->phase, data->previous, data->current});
        });
  }
  std::vector<Heard> heard_;
};

TEST_F(LogoSceneTest, AnnouncementsDuringTheirOwnBroadcastAreRefused) {
  MySceneMgr* scenes = MySingleton<MySceneMgr>::GetInstance();
  // Answers each announcement with two of its own. The two broadcasts below thus cause four
  // refused calls, hence four warnings, and Scene_Wait stays current.
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kEventSceneChange, 20, [scenes](engine::EventCustom*) {
        scenes->InitScene(Scene_Battle, nullptr);
        scenes->EnterScene();
      });
  engine::RefPtr<engine::Node> layer = engine::Node::create();
  scenes->InitScene(Scene_Wait, layer.get());
  scenes->EnterScene();
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(heard_[0].phase, 0);
  EXPECT_EQ(heard_[0].current, Scene_Wait);
  EXPECT_EQ(heard_[1].phase, 1);
  EXPECT_EQ(scenes->GetSceneChangeData().current, Scene_Wait);
  EXPECT_EQ(MySingleton<MyDebug>::GetInstance()->GetWarnCount(RESULT_LOCKED), 4u);
}

TEST_F(LogoSceneTest, TheLogoFadesInHoldsFadesOutAndHandsOverAfterThreeSeconds) {
  CreateAll();  // the loading scene it hands over to loads the singletons the launch created
  engine::Director* director = engine::Director::getInstance();
  director->runWithScene(LogoScene::CreateScene());
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].phase, 0);
  EXPECT_EQ(heard_[0].current, Scene_Logo);
  MyScreenMgr* screen = MySingleton<MyScreenMgr>::GetInstance();
  ASSERT_NE(screen->GetWorkRoot(), nullptr);
  // The counted reference keeps the sprite alive after its scene has been replaced, as its opacity
  // is read once more at the end.
  engine::RefPtr<engine::Sprite> logo = dynamic_cast<engine::Sprite*>(screen->GetWorkRoot()->getChildren().at(0));
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->getTextureName(), "Logo.png");
  EXPECT_EQ(logo->getPosition(), engine::Vec2(320, 568));

  step();
  engine::Scene* logoScene = director->getRunningScene();
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(heard_[1].phase, 1);
  EXPECT_EQ(logo->getOpacity(), 0) << "transparent when the scene enters";
  // Fade in, hold and fade out take 60 frames each. The last stretch stops at frame 179, where the
  // logo is still faintly visible and its scene still runs; frame 180 ends both.
  step(60);
  EXPECT_EQ(logo->getOpacity(), 255);
  step(60);
  EXPECT_EQ(logo->getOpacity(), 255);
  step(59);
  EXPECT_GT(logo->getOpacity(), 0);
  EXPECT_EQ(director->getRunningScene(), logoScene);
  step();
  EXPECT_EQ(logo->getOpacity(), 0);
  EXPECT_NE(director->getRunningScene(), logoScene) << "handed over 3.0 s after the entry";
}
}  // namespace
