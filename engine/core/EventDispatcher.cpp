#include "engine/core/EventDispatcher.h"

#include <algorithm>

namespace engine {

ListenerId EventDispatcher::addCustomEventListener(const std::string& name, int priority, Handler handler) {
  auto listener = std::make_shared<Listener>(Listener{nextId_++, name, priority, std::move(handler)});
  auto pos = std::upper_bound(listeners_.begin(), listeners_.end(), listener, [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->id < b->id;
  });
  ListenerId id = listener->id;
  listeners_.insert(pos, std::move(listener));
  return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
  for (auto& l : listeners_)
    if (l->id == id) l->removed = true;
  purgeIfIdle();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  for (auto& l : listeners_)
    if (l->name == name) l->removed = true;
  purgeIfIdle();
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& l : listeners_) l->removed = true;
  purgeIfIdle();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  // Snapshot: listeners added meanwhile are not called by this dispatch.
  std::vector<std::shared_ptr<Listener>> targets;
  for (const auto& l : listeners_)
    if (!l->removed && l->name == name) targets.push_back(l);
  if (targets.empty()) return;

  EventCustom event(name, userData);
  ++dispatchDepth_;
  for (const auto& l : targets) {
    if (l->removed) continue;
    auto handler = l->handler;  // the handler may remove its own listener
    handler(&event);
  }
  --dispatchDepth_;
  purgeIfIdle();
}

size_t EventDispatcher::listenerCount(const std::string& name) const {
  return std::count_if(listeners_.begin(), listeners_.end(),
                       [&](const auto& l) { return !l->removed && l->name == name; });
}

bool EventDispatcher::listenerPriority(ListenerId id, int* priority) const {
  for (const auto& l : listeners_)
    if (l->id == id && !l->removed) {
      if (priority) *priority = l->priority;
      return true;
    }
  return false;
}

void EventDispatcher::purgeIfIdle() {
  if (dispatchDepth_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

}  // namespace engine
