// The window's picture of a real battle, drawn frame after frame only where it changed, against a
// fresh drawing of every frame: monsters walking, skills fired with their flights and trails, the
// field shaking, the HUD's numbers, and the pause panel opening and closing over the field.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Base/MySingleton.h"
#include "Battle/BattleRunFixture.h"
#include "Mgr/MyGameStateMgr.h"
#include "Mgr/MyTimeMgr.h"
#include "Mgr/MyUIMgr.h"
#include "UI/UIGame.h"
#include "UI/UIGamePause.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kHeight = 1136.0f;

/// The first differing pixel of two pictures of one size, as "x, y: kept / fresh", or "".
std::string FirstDifference(const engine::FramePicture& kept, const engine::FramePicture& fresh) {
  const int row = kept.stride / 4;
  for (size_t i = 0; i < kept.pixels.size(); ++i)
    if (kept.pixels[i] != fresh.pixels[i])
      return std::to_string(static_cast<int>(i) % row) + ", " + std::to_string(static_cast<int>(i) / row) + ": " +
             std::to_string(kept.pixels[i]) + " / " + std::to_string(fresh.pixels[i]);
  return "";
}
}  // namespace

class BattleRedrawTest : public BattleRunTest {
 protected:
  void SetUp() override {
    BattleRunTest::SetUp();
    InstallBattleScreens();
  }
  static void Tap(const std::string& name) {
    engine::Node* root = engine::Director::getInstance()->getRunningScene();
    const engine::Widget* widget = engine::Widget::seek<engine::Widget>(root, name);
    ASSERT_NE(widget, nullptr) << name;
    const engine::Size& size = widget->getContentSize();
    const engine::Vec2 centre = widget->convertToWorldSpace({size.width / 2, size.height / 2});
    const engine::Vec2 point(centre.x, kHeight - centre.y);
    auto* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->injectBegan(point);
    touches->injectEnded(point);
  }
};

TEST_F(BattleRedrawTest, EveryFrameRedrawnWhereItChangedEqualsAFreshDrawingOfIt) {
  LearnSkills();
  StartStage(1);
  MyTimeMgr* time = MySingleton<MyTimeMgr>::GetInstance();
  // What happens before the frame of that number is drawn.
  const std::map<int, std::function<void()>> events = {
      {60, [] { FireField(1); }},
      {120, [time] { time->ShakeWindow(); }},
      {200, [] { FireField(2); }},
      {260, [] { FireField(3); }},
      {300, [time] { time->ShakeWindow(); }},
      {330, [] { FireField(1); }},
      {420, [] { Tap("GameInfo_Pause"); }},
      {480, [] { Tap("GamePause_Play"); }},
      {540, [] { FireField(4); }},
  };
  engine::FramePicture kept, fresh;
  engine::FrameHistory history;
  std::vector<engine::PixelBox> changed;
  int partial = 0, shaking = 0, paused = 0;
  for (int frame = 0; frame < 660; ++frame) {
    if (const auto event = events.find(frame); event != events.end()) event->second();
    step();
    ASSERT_TRUE(engine::Renderer::drawChanged(&kept, &history, &changed));
    ASSERT_TRUE(engine::Renderer::draw(&fresh));
    ASSERT_EQ(FirstDifference(kept, fresh), "") << "frame " << frame;
    int64_t area = 0;
    for (const engine::PixelBox& box : changed) area += box.area();
    partial += area < int64_t{kept.width} * kept.height;
    shaking += time->GetShakeRemaining() != MyTimeMgr::kShakeOff;
    paused += MySingleton<MyGameStateMgr>::GetInstance()->GetGameState() == GameState_Pause;
  }
  // The frames were of a battle that shook and paused, and most were drawn only in part.
  EXPECT_GT(shaking, 10);
  EXPECT_GT(paused, 10);
  EXPECT_GT(partial, 330);
}
