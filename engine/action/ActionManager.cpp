/*
 * Keeps running actions in one flat list and steps them in the order they were added. Removal only
 * marks an entry and stops its action; purge() later erases the marked ones, so indexes hold while
 * update() walks the list. liveCount_ tracks the unremoved entries per target and lets lookups for
 * idle nodes return without a scan.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { clear(); }

void ActionManager::ensureScheduled() {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  if (!scheduler->isUpdateScheduled(this))
    scheduler->scheduleUpdate(this, Scheduler::kPriorityEngine, [this](float dt) { update(dt); });
}

Action* ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return nullptr;
  // Remembers the pointer the caller passed, so removeAction() with it still finds the clone that
  // runs in its place.
  const Action* origin = action;
  if (action->getTarget()) action = action->clone();
  // Listed and counted before it starts, so a start that calls back into the manager already finds
  // it.
  entries_.push_back(Entry{target, action, origin});
  ++liveCount_[target];
  ensureScheduled();
  action->startWithTarget(target);
  return action;
}

void ActionManager::removeAt(size_t index) {
  Entry& entry = entries_[index];
  if (entry.removed) return;
  // Marked and uncounted before stop(), so a nested removal returns early instead of stopping the
  // action twice.
  entry.removed = true;
  auto count = liveCount_.find(entry.target);
  // A target is in the map only while it has a live entry; the early returns elsewhere rely on
  // this.
  if (count != liveCount_.end() && --count->second == 0) liveCount_.erase(count);
  // This reference keeps the action alive through stop(), which may change the list and leave
  // `entry` dangling.
  RefPtr<Action> action = entry.action;
  action->stop();
}

void ActionManager::removeAction(Action* action, Node* target) {
  if (!action || !liveCount_.count(target)) return;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].removed && entries_[i].target == target &&
        (entries_[i].action.get() == action || entries_[i].origin == action)) {
      removeAt(i);
      break;
    }
  // During update() the entry stays in place, marked, until the walk ends and purges.
  if (!updating_) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (!liveCount_.count(target)) return;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].removed && entries_[i].target == target && entries_[i].action->getTag() == tag) {
      removeAt(i);
      break;
    }
  if (!updating_) purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (!liveCount_.count(target)) return;
  // Stopping an action may add or remove others of the target: the walk ends once none is left.
  for (size_t i = 0; i < entries_.size() && liveCount_.count(target) != 0; ++i)
    if (entries_[i].target == target) removeAt(i);
  if (!updating_) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (!liveCount_.count(target)) return nullptr;
  for (const auto& entry : entries_)
    if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action.get();
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto count = liveCount_.find(target);
  return count == liveCount_.end() ? 0 : count->second;
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t total = 0;
  for (const auto& [node, count] : liveCount_) total += count;
  return total;
}

void ActionManager::update(float dt) {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  updating_ = true;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Fetches four entries ahead: with 10 entries, i = 5 prefetches entry 9 and i = 6 nothing.
    if (i + 4 < count) {
      __builtin_prefetch(entries_[i + 4].target);
      __builtin_prefetch(entries_[i + 4].action.get());
    }
    if (entries_[i].removed) continue;
    Node* target = entries_[i].target;
    if (!target->isRunning() || scheduler->isTargetPaused(target)) continue;
    RefPtr<Action> action = entries_[i].action;
    action->step(dt);
    // Indexed afresh because the step may have grown the list and moved its entries, or removed
    // this one.
    if (!entries_[i].removed && action->isDone()) removeAt(i);
  }
  updating_ = false;
  purge();
}

void ActionManager::purge() {
  // Release the dropped actions only once the list is consistent again: freeing one may free a
  // node (a call-back holding it), whose destructor comes back here.
  std::vector<RefPtr<Action>> dropped;
  for (auto& entry : entries_)
    if (entry.removed) dropped.push_back(std::move(entry.action));
  std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
}

void ActionManager::clear() {
  // The size is read on each pass, so actions added by a stop are removed too.
  for (size_t i = 0; i < entries_.size(); ++i) removeAt(i);
  if (!updating_) purge();
}

}  // namespace engine
