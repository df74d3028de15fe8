#include "engine/core/EventDispatcher.h"

#include <algorithm>

namespace engine {

ListenerId EventDispatcher::addCustomEventListener(const std::string& name, int priority, Handler handler) {
  auto listener = std::make_unique<Listener>(Listener{nextId_++, name, priority, std::move(handler)});
  ListenerList& list = byName_[name];
  auto pos = std::upper_bound(list.begin(), list.end(), listener, [](const auto& a, const auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->id < b->id;
  });
  ListenerId id = listener->id;
  nameOf_[id] = name;
  list.insert(pos, std::move(listener));
  return id;
}

EventDispatcher::Listener* EventDispatcher::find(ListenerId id) const {
  auto name = nameOf_.find(id);
  if (name == nameOf_.end()) return nullptr;
  auto list = byName_.find(name->second);
  if (list == byName_.end()) return nullptr;
  for (const auto& l : list->second)
    if (l->id == id) return l.get();
  return nullptr;
}

void EventDispatcher::markRemoved(Listener* listener) {
  if (listener->removed) return;
  listener->removed = true;
  hasRemoved_ = true;
  nameOf_.erase(listener->id);
}

void EventDispatcher::removeEventListener(ListenerId id) {
  if (Listener* l = find(id)) markRemoved(l);
  purgeIfIdle();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  auto list = byName_.find(name);
  if (list == byName_.end()) return;
  for (auto& l : list->second) markRemoved(l.get());
  purgeIfIdle();
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& [name, list] : byName_)
    for (auto& l : list) markRemoved(l.get());
  purgeIfIdle();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  auto found = byName_.find(name);
  if (found == byName_.end() || found->second.empty()) return;

  // Snapshot: listeners added meanwhile are not called by this dispatch.
  const size_t depth = static_cast<size_t>(dispatchDepth_);
  if (snapshots_.size() <= depth) snapshots_.resize(depth + 1);
  snapshots_[depth].clear();
  for (const auto& l : found->second)
    if (!l->removed) snapshots_[depth].push_back(l.get());

  EventCustom event(name, userData);
  ++dispatchDepth_;
  for (size_t i = 0; i < snapshots_[depth].size(); ++i) {
    Listener* l = snapshots_[depth][i];
    if (!l->removed) l->handler(&event);
  }
  --dispatchDepth_;
  purgeIfIdle();
}

size_t EventDispatcher::listenerCount(const std::string& name) const {
  auto list = byName_.find(name);
  if (list == byName_.end()) return 0;
  return std::count_if(list->second.begin(), list->second.end(), [](const auto& l) { return !l->removed; });
}

bool EventDispatcher::listenerPriority(ListenerId id, int* priority) const {
  Listener* l = find(id);
  if (!l) return false;
  if (priority) *priority = l->priority;
  return true;
}

void EventDispatcher::purgeIfIdle() {
  if (dispatchDepth_ != 0 || !hasRemoved_) return;
  for (auto& [name, list] : byName_) std::erase_if(list, [](const auto& l) { return l->removed; });
  hasRemoved_ = false;
}

}  // namespace engine
