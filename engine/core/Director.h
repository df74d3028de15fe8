// The director: owns the view record, the scheduler, the event and touch dispatchers, the running
// scene, and steps one frame in a fixed order:
//   1. queued touches are delivered;
//   2. the scheduler ticks (updates by priority, timers, then the main-thread queue);
//   3. a pending scene switch happens (old exit, old cleanup and release, new enter);
//   4. the autorelease pool is drained.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/action/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

class Scene;

class Director {
 public:
  static Director* getInstance();
  /// True while the director exists (false during static destruction).
  static bool hasInstance();

  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_.get(); }
  /// The design area's visible size (the view's, or 640 x 1136 before a view exists).
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Size getWinSize() const;

  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

  /// Starts the first scene (it enters at the next frame boundary).
  void runWithScene(Scene* scene);
  /// Replaces the running scene at the next frame boundary; the last request before it wins.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }
  /// The scene that will replace the running one at the next boundary, or null.
  Scene* getNextScene() const { return next_.get(); }

  /// Stops the frame loop (app in the background): no frame runs until startAnimation.
  void stopAnimation() { animating_ = false; }
  /// Restarts the frame loop; the first frame after it has dt 0.
  void startAnimation();
  bool isAnimating() const { return animating_; }

  /// Runs one frame of simulated time (the frame interval). Does nothing while the loop is stopped.
  void mainLoopStep();
  /// Runs `frames` frames as fast as possible, or paced in real time.
  void runFrames(uint64_t frames, bool realtime = false);
  uint64_t getTotalFrames() const { return totalFrames_; }
  /// Seconds of simulated time the last frame advanced.
  float getDeltaTime() const { return deltaTime_; }

  Scheduler* getScheduler() { return &scheduler_; }
  EventDispatcher* getEventDispatcher() { return &dispatcher_; }
  TouchDispatcher* getTouchDispatcher() { return &touch_; }
  ActionManager* getActionManager() { return &actions_; }

  /// Tears down the running tree and every schedule, action, listener and queued touch, so that
  /// the next test starts from a clean engine. The view record is kept.
  void reset();

  ~Director();

 private:
  Director();
  void switchScene();

  RefPtr<GLView> view_;
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  Scheduler scheduler_;
  EventDispatcher dispatcher_;
  TouchDispatcher touch_;
  ActionManager actions_;
  double interval_ = 1.0 / 60.0;
  bool displayStats_ = false;
  bool animating_ = true;
  bool zeroNextDelta_ = false;
  uint64_t totalFrames_ = 0;
  float deltaTime_ = 0.0f;
};

}  // namespace engine
