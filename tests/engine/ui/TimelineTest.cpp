#include <gtest/gtest.h>

#include "engine/ui/Timeline.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

class TimelineTest : public UiTest {
 protected:
  // A node with a child "Icon" whose x position the timeline drives: x = frame * 10 over 0..40.
  void SetUp() override {
    UiTest::SetUp();
    root_ = Node::create();
    icon_ = Node::create();
    icon_->setName("Icon");
    root_->addChild(icon_);
    scene()->addChild(root_);
    timeline_ = iconTimeline();
    timeline_->addAnimation("Open", 0, 10);
    timeline_->addAnimation("Close", 20, 25);
    root_->runAction(timeline_);
  }
  static Timeline* iconTimeline() {
    Timeline* timeline = Timeline::create(40);
    Timeline::Track track;
    track.target = "Icon";
    track.property = Timeline::Property::Position;
    Timeline::KeyFrame a, b;
    b.frame = 40;
    b.value[0] = 400;
    track.frames = {a, b};
    timeline->addTrack(track);
    return timeline;
  }
  float frameShown() const { return icon_->getPositionX() / 10.0f; }

  Node* root_ = nullptr;
  Node* icon_ = nullptr;
  Timeline* timeline_ = nullptr;
};

TEST_F(TimelineTest, LastFrameCallbackCanStartAnotherAnimation) {
  std::vector<int> ends;
  timeline_->setLastFrameCallback([&] {
    ends.push_back(timeline_->getCurrentFrame());
    if (ends.size() == 1) timeline_->play("Close", false);
  });
  timeline_->play("Open", false);
  EXPECT_FLOAT_EQ(frameShown(), 0);
  step(9);
  EXPECT_TRUE(ends.empty());
  step();
  EXPECT_EQ(ends, std::vector<int>{10});
  EXPECT_FLOAT_EQ(frameShown(), 20);  // the new play shows its first frame at once
  step(5);
  EXPECT_EQ(ends, (std::vector<int>{10, 25}));
  EXPECT_FALSE(timeline_->isPlaying());
  step(3);
  EXPECT_FLOAT_EQ(frameShown(), 25);  // rests on the last frame
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(TimelineTest, LastFrameCallbackMayFreeItsNode) {
  int calls = 0;
  timeline_->setLastFrameCallback([&] {
    ++calls;
    root_->removeFromParent();  // the last reference: root and timeline go
  });
  timeline_->playRange(0, 2, true);
  step(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineTest, OneFrameRangeRestsOnItsFrameAndFiresOnTheFirstStep) {
  int calls = 0;
  timeline_->setLastFrameCallback([&] { ++calls; });
  timeline_->playRange(33, 33, false);
  EXPECT_FLOAT_EQ(frameShown(), 33);
  EXPECT_EQ(calls, 0);
  step();
  EXPECT_EQ(calls, 1);
  step(5);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(frameShown(), 33);
  timeline_->clearLastFrameCallback();
  timeline_->playRange(7, 7, false);
  step();
  EXPECT_EQ(calls, 1);
}

TEST_F(TimelineTest, LoopedRangeFiresEveryCycle) {
  std::vector<uint64_t> when;
  timeline_->setLastFrameCallback([&] { when.push_back(director()->getTotalFrames()); });
  const uint64_t start = director()->getTotalFrames();
  timeline_->playFrom(36, true);  // the whole timeline, 4 frames before its end
  step(4 + 41 * 2);
  ASSERT_EQ(when.size(), 3u);
  EXPECT_EQ(when[0] - start, 3u);  // total frames count after the step
  EXPECT_EQ(when[1] - when[0], 41u);
  EXPECT_EQ(when[2] - when[1], 41u);
  EXPECT_TRUE(timeline_->isPlaying());
}

TEST_F(TimelineTest, StepsOnlyWhileItsNodeRunsUnpaused) {
  timeline_->play("Open", false);
  root_->pause();
  step(3);
  EXPECT_FLOAT_EQ(frameShown(), 0);
  root_->resume();
  root_->setVisible(false);
  step(3);
  EXPECT_FLOAT_EQ(frameShown(), 3);
  timeline_->pause();
  step(3);
  EXPECT_FLOAT_EQ(frameShown(), 3);
  timeline_->resume();
  step();
  EXPECT_FLOAT_EQ(frameShown(), 4);

  RefPtr<Timeline> copy(timeline_->clone());
  EXPECT_EQ(copy->getDuration(), 40);
  EXPECT_NE(copy->getAnimation("Close"), nullptr);
  EXPECT_FALSE(copy->hasLastFrameCallback());
  EXPECT_FALSE(copy->isPlaying());
}

// Frames shown in order, then jumped to back and forth, land on the right key frames; a clone
// shares its tracks until one of the two gains a track of its own.
TEST_F(TimelineTest, FramesInAnyOrderShowTheirKeysAndClonesKeepTheirOwnTracks) {
  RefPtr<Timeline> keyed(Timeline::create(40));
  Timeline::Track track;
  track.target = "Icon";
  track.property = Timeline::Property::Position;
  const auto key = [](int frame, float x, bool tween) {
    Timeline::KeyFrame k;
    k.frame = frame;
    k.value[0] = x;
    k.tween = tween;
    return k;
  };
  track.frames = {key(0, 0, true), key(10, 100, false), key(20, 300, true), key(20, 320, true), key(40, 520, true)};
  keyed->addTrack(track);
  const auto expected = [](int f) -> float {
    if (f < 10) return 10.0f * static_cast<float>(f);
    if (f < 20) return 100.0f;
    return 320.0f + 10.0f * static_cast<float>(f - 20);
  };
  root_->stopAllActions();
  root_->runAction(keyed.get());
  std::vector<int> frames;
  for (int f = 0; f <= 40; ++f) frames.push_back(f);
  for (int f : {35, 5, 15, 15, 40, 0, 20, 19, 21, 9, 10}) frames.push_back(f);
  for (int f : frames) {
    keyed->gotoFrameAndPause(f);
    EXPECT_FLOAT_EQ(icon_->getPositionX(), expected(f)) << "frame " << f;
  }

  RefPtr<Timeline> copy(keyed->clone());
  Timeline::Track more = track;
  more.property = Timeline::Property::Opacity;
  copy->addTrack(more);
  EXPECT_EQ(copy->getTrackCount(), 2u);
  EXPECT_EQ(keyed->getTrackCount(), 1u);
}

// A node taken from under the timeline's root goes on being driven while something holds it, and is
// never touched once it is freed, whether it or a node between it and the root was taken.
TEST_F(TimelineTest, ANodeTakenFromUnderTheRootIsDrivenWhileItLivesAndNeverOnceFreed) {
  for (const bool throughItsParent : {false, true}) {
    SCOPED_TRACE(throughItsParent ? "its parent taken" : "it taken");
    Node* holder = icon_;
    if (throughItsParent) {
      // The icon moves one floor down, under a node of its own.
      holder = Node::create();
      icon_->retain();
      icon_->removeFromParent();
      holder->addChild(icon_);
      icon_->release();
      root_->addChild(holder);
      root_->stopAllActions();
      timeline_ = static_cast<Timeline*>(root_->runAction(iconTimeline()));
    }
    timeline_->playFrom(0, false);
    step(2);
    EXPECT_FLOAT_EQ(frameShown(), 2);

    RefPtr<Node> kept(icon_);
    holder->removeFromParent();
    step(2);
    EXPECT_FLOAT_EQ(frameShown(), 4);  // held: still driven

    kept = nullptr;  // freed now
    RefPtr<Node> after(Node::create());  // may take the freed node's place
    after->setPosition(Vec2(-7, -7));
    step(3);
    EXPECT_FLOAT_EQ(after->getPositionX(), -7);
    // A fresh icon for the next case.
    icon_ = Node::create();
    icon_->setName("Icon");
    root_->addChild(icon_);
  }
}
