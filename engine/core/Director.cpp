/*
 * Keeps the single director and drives the engine one frame at a time. Scene requests only fill
 * next_; the switch waits until touches and scheduler callbacks have returned, so a request never
 * tears down the scene whose callback made it. The same teardown in reset() serves both a restart
 * and the destructor.
 */
#include "engine/core/Director.h"

#include <chrono>
#include <thread>

#include "engine/scene/Scene.h"

namespace engine {
namespace {
bool gAlive = false;
}

Director::Director() {
  // Built first so that it is destroyed after the director, whose teardown drains it.
  AutoreleasePool::current();
  gAlive = true;
}

Director::~Director() {
  reset();
  gAlive = false;
}

Director* Director::getInstance() {
  static Director instance;
  return &instance;
}

// Reads a flag instead of calling getInstance(), which would create the director. It is therefore
// also false before the first getInstance().
bool Director::hasInstance() { return gAlive; }

void Director::setOpenGLView(GLView* view) { view_ = view; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(640, 1136); }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }
Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(640, 1136); }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

// A null request cancels a pending one and leaves the running scene in place, since the switch
// happens only when next_ is set.
void Director::replaceScene(Scene* scene) { next_ = scene; }

void Director::startAnimation() {
  if (!animating_) zeroNextDelta_ = true;
  animating_ = true;
}

void Director::mainLoopStep() {
  if (!animating_) return;
  deltaTime_ = zeroNextDelta_ ? 0.0f : static_cast<float>(interval_);
  zeroNextDelta_ = false;
  touch_.deliverQueued();
  scheduler_.update(deltaTime_);
  if (next_) switchScene();
  AutoreleasePool::current().drain();
  ++totalFrames_;
}

void Director::switchScene() {
  // This reference keeps the old scene alive through its exit and cleanup, and dropping it before
  // onEnter() lets the old scene go before the new one starts. next_ is cleared first too, so a
  // replaceScene() made inside onEnter() survives until the next frame.
  RefPtr<Scene> old = running_;
  if (old) {
    old->onExit();
    old->cleanup();
  }
  running_ = next_;
  next_.reset();
  old.reset();
  if (running_) running_->onEnter();
}

void Director::runFrames(uint64_t frames, bool realtime) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now();
  for (uint64_t i = 0; i < frames; ++i) {
    mainLoopStep();
    if (realtime) {
      // Counted from the previous deadline, not from now, so a late frame is made up for by
      // shorter sleeps.
      deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
      std::this_thread::sleep_until(deadline);
    }
  }
}

void Director::reset() {
  if (running_) {
    running_->onExit();
    running_->cleanup();
  }
  running_.reset();
  next_.reset();
  touch_.reset();
  actions_.clear();
  scheduler_.clear();
  dispatcher_.removeAllEventListeners();
  // Drained last, to include whatever the teardown above autoreleased.
  AutoreleasePool::current().drain();
  animating_ = true;
  zeroNextDelta_ = false;
  totalFrames_ = 0;
}

}  // namespace engine
