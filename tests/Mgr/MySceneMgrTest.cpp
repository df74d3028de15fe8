/*
 * Checks the two announcements of a scene change. Phase 0 is sent when the new scene is created,
 * while the old one still runs, and phase 1 when the new one enters, after the old one's exit.
 * Both carry the same record of current scene, previous scene and layer, which the manager guards
 * against changes while listeners are being called.
 */
#include <gtest/gtest.h>

#include "Base/CoreConstants.h"
#include "ShellFixture.h"

namespace {

class MySceneMgrTest : public ShellTest {
 protected:
  MySceneMgr* scenes() { return MySingleton<MySceneMgr>::GetInstance(); }

  /// Logs an announcement into the scene log as "phase <p> <current> from <previous>".
  static void LogAnnouncement(engine::EventCustom* event) {
    const auto* data = static_cast<const SceneChangeData*>(event->getUserData());
    SceneLog().push_back("phase " + std::to_string(data->phase) + " " + std::to_string(data->current) + " from " +
                         std::to_string(data->previous));
  }
};

/// A layer whose own initialisation fails after the engine's succeeded.
class FailingLayer : public engine::Layer {
 public:
  // Static, because the object is already deleted when the test reads it.
  static bool destroyed;
  bool init() override {
    engine::Layer::init();
    return false;
  }
  ~FailingLayer() override { destroyed = true; }

 private:
  // The constructor is private, so the factory needs friendship to build the layer.
  friend struct ::SceneLayerFactory;
  FailingLayer() = default;
};
bool FailingLayer::destroyed = false;

TEST_F(MySceneMgrTest, NewSceneAnnouncesItselfBeforeTheSwitchAndEntersAfterTheOldExit) {
  engine::Scene* logo = EnterScene<Scene_Logo>();
  // Listening starts after the logo has entered, so its own announcements stay out of the log.
  ScopedListener log(kEventSceneChange, LogAnnouncement);
  SceneLog().clear();

  engine::Scene* lobby = KindLayer<Scene_Wait>::CreateScene();
  EXPECT_EQ(SceneLog(), (std::vector<std::string>{"phase 0 4 from 1"}));
  EXPECT_EQ(scenes()->GetSceneChangeData().layer, lobby->getChildren().at(0));
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), logo);
  EXPECT_TRUE(logo->isRunning());

  engine::Director::getInstance()->replaceScene(lobby);
  // The director switches scenes in the step, not in replaceScene(), so the exit and phase 1
  // appear now.
  step();
  EXPECT_EQ(SceneLog(), (std::vector<std::string>{"phase 0 4 from 1", "exit 1", "phase 1 4 from 1"}));
}

TEST_F(MySceneMgrTest, AnnouncementsFromAListenerAreRefused) {
  EnterScene<Scene_Logo>();
  int heard = 0;
  ScopedListener listener(kEventSceneChange, [this, &heard](engine::EventCustom*) {
    ++heard;
    // Both calls run inside the announcement of the lobby. Had they been let through, they would
    // have announced again and called this listener once more.
    scenes()->InitScene(Scene_Battle, nullptr);
    scenes()->EnterScene();
  });

  engine::Scene* lobby = KindLayer<Scene_Wait>::CreateScene();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(warnings(RESULT_LOCKED), 2u);
  EXPECT_EQ(countLines("MySceneMgr::InitScene fail when lock, 4 -> 8\n"), 1u);
  // InitScene names the scene being announced and the refused one, 4 and 8; EnterScene names the
  // previous and the current scene, 1 and 4.
  EXPECT_EQ(countLines("MySceneMgr::EnterScene fail when lock, 1 -> 4\n"), 1u);
  const SceneChangeData& data = scenes()->GetSceneChangeData();
  EXPECT_EQ(data.current, Scene_Wait);
  EXPECT_EQ(data.previous, Scene_Logo);
  EXPECT_EQ(data.phase, 0);
  EXPECT_EQ(data.layer, lobby->getChildren().at(0));
}

TEST_F(MySceneMgrTest, LayerThatFailsToInitialiseIsDeletedAndNotAnnounced) {
  EventRecorder<SceneChangeData> heard(kEventSceneChange);
  FailingLayer::destroyed = false;
  engine::Scene* scene = SceneLayerFactory::Create<FailingLayer>();
  ASSERT_NE(scene, nullptr);
  // The caller still gets a scene, but an empty one, and has to be ready for a scene without a
  // layer.
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_TRUE(FailingLayer::destroyed);
  EXPECT_TRUE(heard.got.empty());
}

}  // namespace
