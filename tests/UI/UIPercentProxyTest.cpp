/*
 * Checks the percent that a bar or timeline shows while it moves to a new target. SetPercent
 * either shows a value at once or stores it as a target, and each Update then moves the shown
 * value one point nearer until it lands. The recording proxy exposes this movement by itself; the
 * loading bar and timeline proxies add their own handling of values outside 0 to 100.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UI/UILoadingBarPercentProxy.h"
#include "UI/UIPercentProxy.h"
#include "UI/UIScreenFixture.h"
#include "UI/UITimeLinePercentProxy.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Timeline.h"

namespace {

/// Records every percent it is asked to show.
class RecordingProxy : public UIPercentProxy {
 public:
  void UpdatePercent(float percent) override { shown.push_back(percent); }
  std::vector<float> shown;
};

using UIPercentProxyTest = UIScreenTest;

TEST_F(UIPercentProxyTest, ShownPercentGlidesOnePointPerUpdateAndLandsOnTheTarget) {
  struct Case {
    float from;
    float to;
    std::vector<float> firstFrames;
    size_t updatesToLand;
  };
  // From 42 to 40.5 the first update gives 41. The half point left is less than a full step, so
  // the second lands on 40.5 exactly. Equal values need no update.
  for (const Case& c : {Case{100, 40, {99, 98, 97}, 60}, Case{42, 40.5f, {41, 40.5f}, 2}, Case{10, 12.5f, {11, 12, 12.5f}, 3},
                        Case{50, 50, {}, 0}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    RecordingProxy proxy;
    EXPECT_TRUE(proxy.Init());
    proxy.SetPercent(c.from, false);
    EXPECT_EQ(proxy.shown, std::vector<float>{c.from});
    proxy.shown.clear();
    proxy.SetPercent(c.to, true);
    // An animated change shows nothing by itself; the first new value comes with the next Update.
    EXPECT_TRUE(proxy.shown.empty());
    for (int i = 0; i < 100; ++i) proxy.Update(1.0f / 60);
    ASSERT_EQ(proxy.shown.size(), c.updatesToLand);  // no call once it has landed
    for (size_t i = 0; i < c.firstFrames.size(); ++i) EXPECT_FLOAT_EQ(proxy.shown[i], c.firstFrames[i]);
    if (c.updatesToLand > 0) {
      EXPECT_EQ(proxy.shown.back(), c.to);
    }
  }
}

TEST_F(UIPercentProxyTest, NewTargetMidGlideTurnsFromTheShownValue) {
  RecordingProxy proxy;
  proxy.SetPercent(100, false);
  proxy.SetPercent(40, true);
  // Ten updates bring 100 down to 90, so the turn towards 95 goes on with 91. The elapsed time is
  // 0, so the step depends on the calls alone.
  for (int i = 0; i < 10; ++i) proxy.Update(0);
  proxy.SetPercent(95, true);
  proxy.shown.clear();
  for (int i = 0; i < 3; ++i) proxy.Update(0);
  EXPECT_EQ(proxy.shown, (std::vector<float>{91, 92, 93}));
}

TEST_F(UIPercentProxyTest, LoadingBarIgnoresANegativePercent) {
  engine::LoadingBar* bar = engine::LoadingBar::create();
  UILoadingBarPercentProxy proxy(bar);
  proxy.SetPercent(100, false);
  EXPECT_EQ(bar->getPercent(), 100.0f);
  proxy.SetPercent(-10, false);
  // The proxy keeps the negative value although the bar doesn't take it, and the next glide starts
  // from -10.
  EXPECT_EQ(proxy.GetShownPercent(), -10.0f);
  EXPECT_EQ(bar->getPercent(), 100.0f);
  proxy.SetPercent(60, true);
  for (int i = 0; i < 3; ++i) proxy.Update(0);
  EXPECT_EQ(bar->getPercent(), 100.0f);  // -7: ignored until the glide reaches 0
  // Eight more updates lead from -7 to 1.
  for (int i = 0; i < 8; ++i) proxy.Update(0);
  EXPECT_EQ(bar->getPercent(), 1.0f);
}

TEST_F(UIPercentProxyTest, TimelineRestsOnTheFrameOfTheShownPercent) {
  engine::Node* hp = engine::Node::create();
  WorkRoot()->addChild(hp);
  engine::Timeline* timeline = engine::Timeline::create(100);
  hp->runAction(timeline);
  UITimeLinePercentProxy proxy(timeline);
  struct Case {
    float percent;
    int frame;
  };
  // 33.3 rests on frame 33, and 250 is held at the last frame, 100. -0.5 still moves the timeline
  // to frame 0, while the -10 below is ignored and leaves it at 50.
  for (const Case c : {Case{33.3f, 33}, Case{0, 0}, Case{100, 100}, Case{-0.5f, 0}, Case{250, 100}}) {
    proxy.SetPercent(c.percent, false);
    step(3);
    EXPECT_EQ(timeline->getCurrentFrame(), c.frame) << c.percent;
    EXPECT_FALSE(timeline->isPlaying()) << c.percent;
  }
  proxy.SetPercent(50, false);
  proxy.SetPercent(-10, false);
  EXPECT_EQ(timeline->getCurrentFrame(), 50);
}

TEST_F(UIPercentProxyTest, QuotientOfADivisionByZeroShowsZero) {
  engine::LoadingBar* bar = engine::LoadingBar::create();
  UILoadingBarPercentProxy barProxy(bar);
  engine::Node* hp = engine::Node::create();
  WorkRoot()->addChild(hp);
  engine::Timeline* timeline = engine::Timeline::create(100);
  hp->runAction(timeline);
  UITimeLinePercentProxy timelineProxy(timeline);
  barProxy.SetPercent(80, false);
  timelineProxy.SetPercent(80, false);

  const float zero = 0.0f;
  const float hpLeft = 30.0f;
  // The three quotients are infinity, NaN and negative infinity. Negative infinity shows 0 as
  // well, unlike a finite negative percent, which the bar ignores.
  for (float percent : {hpLeft / zero * 100, zero / zero, -hpLeft / zero}) {
    barProxy.SetPercent(percent, false);
    timelineProxy.SetPercent(percent, false);
    EXPECT_EQ(bar->getPercent(), 0.0f);
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
  }
  barProxy.SetPercent(std::numeric_limits<float>::infinity(), true);
  // An infinite target becomes 0; a glide of one point per update could never reach infinity.
  EXPECT_EQ(barProxy.GetTargetPercent(), 0.0f);
  // Three values through two proxies give six warnings, and the animated call adds the seventh.
  EXPECT_EQ(warnings(RESULT_NOT_ENOUGH), 7u);
}

}  // namespace
