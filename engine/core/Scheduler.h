// The scheduler: per-frame updates by priority, keyed timers, a global time scale and the
// thread-safe queue of work for the main thread.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;

  static constexpr unsigned kRepeatForever = UINT_MAX - 1;
  /// Priority of the engine's own per-frame work (actions, timelines): before the game's 0.
  static constexpr int kPriorityEngine = INT_MIN + 1;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Calls `fn` every frame, in ascending priority, ties in registration order. A target has at most
  /// one update; registering again replaces the callback and priority. Added during a tick, it first
  /// runs in the next tick.
  void scheduleUpdate(void* target, int priority, Callback fn);
  /// The same for a node, the target, whose `update(dt)` is called straight, without a callback.
  void scheduleUpdate(Node* node, int priority);
  void unscheduleUpdate(void* target);
  bool isUpdateScheduled(void* target) const;

  /// Arms the timer (target, key): it first fires after `delay` (or `interval` when delay is 0),
  /// then every `interval`, `repeat` more times (kRepeatForever: until unscheduled). Arming an armed
  /// key replaces it. A timer armed during a tick starts counting in the next tick.
  void schedule(Callback fn, void* target, const std::string& key, float interval, unsigned repeat,
                float delay);
  /// Shorthand: fires once after `delay`.
  void scheduleOnce(Callback fn, void* target, const std::string& key, float delay);
  void unschedule(const std::string& key, void* target);
  /// Removes the target's timers and its update. Safe during a tick.
  void unscheduleAllForTarget(void* target);
  bool isScheduled(const std::string& key, void* target) const;

  /// A paused target's updates and timers do not run and their time does not advance.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  /// Queues `fn` to run on the main thread at the end of the next tick. Callable from any thread.
  void performInMainThread(std::function<void()> fn);
  size_t pendingMainThreadTasks() const;

  /// One tick: updates, then timers, then the main-thread queue. `dt` is scaled by the time scale
  /// for updates and timers.
  void update(float dt);

  /// Drops every update, timer and queued task (used when the director is reset).
  void clear();

 private:
  struct UpdateEntry {
    void* target;
    int priority;
    uint64_t order;
    Callback fn;
    Node* node = nullptr;  // called in place of `fn` when set
    bool removed = false;
  };
  struct Timer {
    void* target;
    std::string key;
    Callback fn;
    double interval;
    double delay;
    unsigned repeat;
    unsigned fired = 0;
    double elapsed = 0.0;
    uint64_t armedTick;
    bool removed = false;
  };

  void insertUpdate(UpdateEntry entry);
  void addUpdate(UpdateEntry entry);
  std::shared_ptr<Timer> findTimer(const std::string& key, void* target) const;
  /// Drops the entries and timers marked removed, when there are any.
  void purge();

  // Held by value: the walk of a tick neither inserts nor erases (that waits for its end), so the
  // entries stay where they are while their callbacks run.
  std::vector<UpdateEntry> updates_;
  std::vector<UpdateEntry> pendingUpdates_;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::set<void*> paused_;
  float timeScale_ = 1.0f;
  uint64_t tick_ = 0;
  uint64_t nextOrder_ = 0;
  bool ticking_ = false;
  bool removedSome_ = false;

  mutable std::mutex queueMutex_;
  std::vector<std::function<void()>> mainThreadQueue_;
};

}  // namespace engine
