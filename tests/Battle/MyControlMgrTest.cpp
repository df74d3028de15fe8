// Touches on the battle field as control records: taps, slides and holds with their timing, only
// while the battle runs, one finger at a time, and a touch cut off reported as released.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Base/CoreConstants.h"
#include "Battle/BattleFixture.h"
#include "Mgr/ControlData.h"
#include "Mgr/MyControlMgr.h"
#include "engine/core/Director.h"

namespace {
class MyControlMgrTest : public BattleTest {
 protected:
  static MyControlMgr* control() { return MySingleton<MyControlMgr>::GetInstance(); }
  static engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
  static void Down(float x, float y) { touches()->injectBegan(View({x, y})); }
  static void MoveTo(float x, float y) { touches()->injectMoved(View({x, y})); }
  static void Up(float x, float y) { touches()->injectEnded(View({x, y})); }

  struct Want {
    int state;
    float x, y, dx, dy;
  };
  void SetUp() override {
    BattleTest::SetUp();
    recorder.emplace(kEventControlUpdate);  // after the fixture's engine reset
  }
  void TearDown() override {
    recorder.reset();
    BattleTest::TearDown();
  }
  void Expect(std::initializer_list<Want> wants) {
    std::vector<ControlData>& got = recorder->got;
    ASSERT_EQ(got.size(), wants.size());
    size_t i = 0;
    for (const Want& w : wants) {
      const ControlData& c = got[i];
      EXPECT_EQ(c.touchState, w.state) << i;
      EXPECT_FLOAT_EQ(c.posX, w.x) << i;
      EXPECT_FLOAT_EQ(c.posY, w.y) << i;
      EXPECT_FLOAT_EQ(c.deltaX, w.dx) << i;
      EXPECT_FLOAT_EQ(c.deltaY, w.dy) << i;
      ++i;
    }
    got.clear();
  }
  bool Nothing() const { return recorder->got.empty(); }
  std::optional<EventRecorder<ControlData>> recorder;
};
}  // namespace

TEST_F(MyControlMgrTest, ATapIsATouchThenAZeroSwipeThenARelease) {
  StartBattle();
  Down(100, 500);
  Up(100, 500);
  step();
  Expect({{1, 100, 500, 0, 0}, {2, 100, 500, 0, 0}, {3, 100, 500, 0, 0}});
}

TEST_F(MyControlMgrTest, ASlideEndsAsASwipeFromItsStartAndMovesAreSampledEveryFifthOfASecond) {
  StartBattle();
  Down(100, 500);
  step();
  Expect({{1, 100, 500, 0, 0}});
  for (int frame = 1; frame <= 11; ++frame) {  // moves within 0.2 s of the touch are not sent
    MoveTo(100 + frame, 500);
    step();
  }
  EXPECT_TRUE(Nothing());
  step();          // 0.2 s have passed (frame 12: the pass time's rounding may fall either side)
  MoveTo(200, 600);  // a hold, reported afresh at its point
  step();
  Expect({{1, 200, 600, 0, 0}});
  for (int frame = 1; frame <= 6; ++frame) {
    MoveTo(200 + frame, 600);
    step();
  }
  EXPECT_TRUE(Nothing()) << "within 0.2 s of the last move sent";
  Up(300, 700);
  step();
  Expect({{2, 100, 500, 200, 200}, {3, 100, 500, 200, 200}});
}

TEST_F(MyControlMgrTest, TouchesCountOnlyWhileTheBattleRunsAndACutTouchIsReleased) {
  Down(50, 50);
  Up(50, 50);
  step();
  EXPECT_TRUE(Nothing()) << "before state 4";
  EXPECT_FALSE(control()->IsListening());

  StartBattle();
  state(GameState_Pause);
  state(GameState_Resume);
  EXPECT_EQ(touches()->touchListenerCount(), 1u) << "resuming registers one listener";

  Down(320, 300);
  step();
  MoveTo(330, 310);
  state(GameState_Pause);  // the finger is still down
  Expect({{1, 320, 300, 0, 0}, {3, 320, 300, 0, 0}});
  EXPECT_EQ(control()->GetControlData().touchState, 0);
  Up(330, 310);
  step();
  EXPECT_TRUE(Nothing()) << "lifting the finger during the pause sends nothing";

  state(GameState_Resume);
  Down(10, 20);
  touches()->injectCancelled(View({15, 25}));
  step();
  Expect({{1, 10, 20, 0, 0}, {3, 10, 20, 0, 0}});  // a cancelled touch is a release, with no swipe
}

TEST_F(MyControlMgrTest, ASecondFingerIsIgnoredWhileOneTouchIsLive) {
  StartBattle();
  Down(100, 100);
  Down(400, 900);
  Up(100, 100);
  step();
  Expect({{1, 100, 100, 0, 0}, {2, 100, 100, 0, 0}, {3, 100, 100, 0, 0}});
}

TEST_F(MyControlMgrTest, ASwipeThatEndsTheBattleIsReleasedOnceAndNothingFollows) {
  StartBattle();
  ScopedListener hud(kEventControlUpdate, [](engine::EventCustom* event) {
    if (static_cast<ControlData*>(event->getUserData())->touchState == 2) state(GameState_Over);
  });
  Down(100, 100);
  Up(200, 300);
  step();
  Expect({{1, 100, 100, 0, 0}, {2, 100, 100, 100, 200}, {3, 100, 100, 100, 200}});
  EXPECT_EQ(control()->GetControlData().touchState, 0);
}
