/*
 * Runs the work of a frame: one update() call walks the update list, then the timer list, then the
 * tasks queued for the main thread. Callbacks may schedule and unschedule during those walks, so
 * removals there only set a flag, new updates wait in a second list, and purge() erases the marked
 * entries once the walks are over. ticking_ decides which way a call goes. Only the task queue has
 * a lock; the rest belongs to the thread that ticks.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Timers compare summed frame times against their thresholds; this absorbs float drift so that a
// 1.0 s timer fires on frame 60 at 60 frames a second.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

void Scheduler::insertUpdate(UpdateEntry entry) {
  // The order number breaks ties, so an entry goes behind earlier ones of its own priority:
  // priority 0 with order 7 lands after (0, 3) and before (1, 2).
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
  });
  updates_.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, Callback fn) {
  // The old entry is dropped first, and the new one gets a fresh order number, so a re-registered
  // target moves behind its equals in priority.
  unscheduleUpdate(target);
  addUpdate(UpdateEntry{target, priority, nextOrder_++, std::move(fn)});
}

void Scheduler::scheduleUpdate(Node* node, int priority) {
  unscheduleUpdate(node);
  addUpdate(UpdateEntry{node, priority, nextOrder_++, nullptr, node});
}

void Scheduler::addUpdate(UpdateEntry entry) {
  if (ticking_)
    pendingUpdates_.push_back(std::move(entry));
  else
    insertUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& e : *list)
      if (e.target == target && !e.removed) e.removed = removedSome_ = true;
  if (!ticking_) purge();
}

bool Scheduler::isUpdateScheduled(void* target) const {
  for (const auto* list : {&updates_, &pendingUpdates_})
    for (const auto& e : *list)
      if (e.target == target && !e.removed) return true;
  return false;
}

std::shared_ptr<Scheduler::Timer> Scheduler::findTimer(const std::string& key, void* target) const {
  for (const auto& t : timers_)
    if (!t->removed && t->target == target && t->key == key) return t;
  return nullptr;
}

void Scheduler::schedule(Callback fn, void* target, const std::string& key, float interval,
                         unsigned repeat, float delay) {
  if (auto old = findTimer(key, target)) old->removed = removedSome_ = true;
  // The tick number is stored so that a timer armed inside a tick is passed over by that tick's
  // walk; armed between ticks, it counts from the very next one.
  timers_.push_back(std::make_shared<Timer>(Timer{target, key, std::move(fn), std::max(0.0f, interval),
                                                  std::max(0.0f, delay), repeat, 0, 0.0, tick_}));
}

void Scheduler::scheduleOnce(Callback fn, void* target, const std::string& key, float delay) {
  schedule(std::move(fn), target, key, 0.0f, 0, delay);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (auto t = findTimer(key, target)) t->removed = removedSome_ = true;
  if (!ticking_) purge();
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto& t : timers_)
    if (t->target == target && !t->removed) t->removed = removedSome_ = true;
  unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return findTimer(key, target) != nullptr;
}

void Scheduler::pauseTarget(void* target) { paused_.insert(target); }
void Scheduler::resumeTarget(void* target) { paused_.erase(target); }
bool Scheduler::isTargetPaused(void* target) const { return paused_.count(target) != 0; }

void Scheduler::performInMainThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  mainThreadQueue_.push_back(std::move(fn));
}

size_t Scheduler::pendingMainThreadTasks() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return mainThreadQueue_.size();
}

void Scheduler::update(float rawDt) {
  const float dt = rawDt * timeScale_;
  ++tick_;
  ticking_ = true;

  // Per-frame updates. Entries added meanwhile wait in pendingUpdates_ until the tick ends.
  // Entries are only erased by purge(), after the walk, so references into the list hold here.
  for (size_t i = 0; i < updates_.size(); ++i) {
    UpdateEntry& entry = updates_[i];
    if (entry.removed || (!paused_.empty() && paused_.count(entry.target))) continue;
    if (entry.node != nullptr)
      entry.node->update(dt);
    else
      entry.fn(dt);
  }

  // Timers, in arming order. The list may grow during the walk; new timers wait for the next tick.
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer* timer = timers_[i].get();  // freed only by purge(), after the walk
    if (timer->removed || timer->armedTick == tick_ || (!paused_.empty() && paused_.count(timer->target))) continue;
    timer->elapsed += dt;
    // The delay applies to the first firing alone. Time beyond the threshold carries over: with
    // interval 0.5 and frames of 0.3, the timer fires at 0.6, keeps 0.1, and fires again at 0.7.
    // It fires at most once a tick.
    const double threshold = timer->fired == 0 && timer->delay > 0.0 ? timer->delay : timer->interval;
    if (timer->elapsed + kTimeEpsilon < threshold) continue;
    timer->elapsed -= threshold;
    if (timer->elapsed < 0.0) timer->elapsed = 0.0;
    // fired does not count this call yet: repeat 2 gives calls at fired 0, 1 and 2, three in all.
    // Marking before the call lets the callback arm the same key afresh.
    const bool last = timer->repeat != kRepeatForever && timer->fired >= timer->repeat;
    ++timer->fired;
    if (last) timer->removed = removedSome_ = true;
    auto fn = timer->fn;  // the callback may re-arm or remove its own timer
    fn(dt);
  }

  ticking_ = false;
  purge();
  for (auto& e : pendingUpdates_)
    if (!e.removed) insertUpdate(std::move(e));
  pendingUpdates_.clear();

  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Tasks are taken out under the lock but run without it, so a task can queue another without
    // deadlock; that one waits for the next tick.
    tasks.swap(mainThreadQueue_);
  }
  for (auto& task : tasks) task();
}

void Scheduler::purge() {
  if (!removedSome_) return;
  removedSome_ = false;
  std::erase_if(updates_, [](const auto& e) { return e.removed; });
  std::erase_if(pendingUpdates_, [](const auto& e) { return e.removed; });
  std::erase_if(timers_, [](const auto& t) { return t->removed; });
}

// Erases at once instead of marking, so it must be called outside the walks of update().
void Scheduler::clear() {
  updates_.clear();
  pendingUpdates_.clear();
  timers_.clear();
  removedSome_ = false;
  paused_.clear();
  timeScale_ = 1.0f;
  std::lock_guard<std::mutex> lock(queueMutex_);
  mainThreadQueue_.clear();
}

}  // namespace engine
