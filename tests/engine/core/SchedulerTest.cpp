/*
 * Steps the engine's frame loop by hand and checks in which frame scheduled callbacks run. Time
 * here is counted in frames, sixty to the second at normal speed, so a delay in seconds becomes an
 * exact number of steps. A callback is keyed by a target address plus a name, and pausing,
 * replacing and unscheduling all work through that pair. Within a frame, updates come first, then
 * timers, then the main-thread queue.
 */
#include <atomic>
#include <thread>

#include "EngineFixture.h"

namespace {
int tag;  // an address to schedule against
}

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, OneSecondTimerFiresOnFrameSixty) {
  std::vector<uint64_t> firedAt;
  scheduler()->scheduleOnce([&](float) { firedAt.push_back(director()->getTotalFrames()); }, &tag, "t", 1.0f);
  step(120);
  // Frames are counted after the step, so the 60th frame reports 59 while it runs.
  ASSERT_EQ(firedAt.size(), 1u);
  EXPECT_EQ(firedAt[0], 59u);
}

TEST_F(SchedulerTest, RepeatIntervalAndDelay) {
  std::vector<uint64_t> firedAt;
  // A repeat count of 2 means two runs after the first. The 0.25 s delay is 15 frames and the 0.5
  // s interval 30, giving 15, 45 and 75; stepping to 200 shows that no fourth run comes at 105.
  scheduler()->schedule([&](float) { firedAt.push_back(director()->getTotalFrames() + 1); }, &tag, "r", 0.5f, 2,
                        0.25f);
  step(200);
  EXPECT_EQ(firedAt, (std::vector<uint64_t>{15, 45, 75}));
}

TEST_F(SchedulerTest, FollowsTheTimeScale) {
  int fired = 0;
  scheduler()->setTimeScale(2.0f);
  scheduler()->scheduleOnce([&](float) { ++fired; }, &tag, "t", 1.0f);
  // At double speed a frame advances 1/30 s, so one second is used up in 30 frames instead of 60.
  step(29);
  EXPECT_EQ(fired, 0);
  step(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, FrozenWhileTheFrameLoopIsStopped) {
  int fired = 0;
  scheduler()->scheduleOnce([&](float) { ++fired; }, &tag, "t", 0.5f);
  step(20);
  director()->stopAnimation();
  step(100);
  EXPECT_EQ(fired, 0);
  director()->startAnimation();
  step(1);  // the first frame after a restart advances nothing
  EXPECT_EQ(director()->getDeltaTime(), 0.0f);
  // Twenty of the 30 frames had passed before the stop. The restart frame adds nothing, these nine
  // make 29, and the next one fires.
  step(9);
  EXPECT_EQ(fired, 0);
  step(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, ArmingAnArmedKeyReplacesIt) {
  std::vector<int> calls;
  scheduler()->scheduleOnce([&](float) { calls.push_back(1); }, &tag, "k", 0.5f);
  step(20);
  scheduler()->scheduleOnce([&](float) { calls.push_back(2); }, &tag, "k", 0.5f);
  // Frame 49 overall: the first timer would have fired at 30, while the second has counted 29 of
  // its own 30.
  step(29);
  EXPECT_TRUE(calls.empty());
  step(2);
  EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(SchedulerTest, TimerUnschedulesItselfAndArmsAnotherMidTick) {
  int repeats = 0, armed = 0;
  scheduler()->schedule(
      [&](float) {
        if (++repeats == 3) {
          scheduler()->unschedule("self", &tag);
          // Armed during a tick: starts counting next frame, so it cannot fire in this one.
          scheduler()->schedule([&](float) { ++armed; }, &tag, "new", 0.0f, 0, 0.0f);
        }
      },
      &tag, "self", 0.0f, engine::Scheduler::kRepeatForever, 0.0f);
  step(3);
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(armed, 0);
  step(5);
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(armed, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersThenQueue) {
  std::vector<std::string> order;
  // Used for their addresses alone, as three distinct targets; their values are never read.
  int a, b, c;
  scheduler()->scheduleUpdate(&a, 5, [&](float) { order.push_back("u5"); });
  scheduler()->scheduleUpdate(&b, -3, [&](float) { order.push_back("u-3"); });
  scheduler()->scheduleUpdate(&c, 5, [&](float) { order.push_back("u5b"); });
  scheduler()->schedule([&](float) { order.push_back("timer"); }, &a, "t", 0.0f, 0, 0.0f);
  scheduler()->performInMainThread([&] { order.push_back("queue"); });
  step();
  EXPECT_EQ(order, (std::vector<std::string>{"u-3", "u5", "u5b", "timer", "queue"}));
}

TEST_F(SchedulerTest, MainThreadQueueFilledFromAnotherThread) {
  std::atomic<int> ranOnWorker{0};
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) scheduler()->performInMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
    ranOnWorker = 1;
  });
  // Joining before the step means the callbacks run with the worker gone, so ranOn needs no lock.
  worker.join();
  EXPECT_TRUE(ranOn.empty());
  step();
  ASSERT_EQ(ranOn.size(), 100u);
  for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(SchedulerTest, PausedTargetDoesNotAdvance) {
  int fired = 0;
  scheduler()->scheduleOnce([&](float) { ++fired; }, &tag, "t", 0.5f);
  step(10);
  scheduler()->pauseTarget(&tag);
  step(100);
  EXPECT_EQ(fired, 0);
  scheduler()->resumeTarget(&tag);
  // Ten frames before the pause and 19 after it make 29, one short of 0.5 s.
  step(19);
  EXPECT_EQ(fired, 0);
  step(1);
  EXPECT_EQ(fired, 1);
}
