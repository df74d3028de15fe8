/*
 * Files listeners by event name and calls them synchronously in order of priority. While a
 * dispatch runs, the lists being walked are protected by deferral: additions wait in a second list
 * and removals only set a flag. When the depth counter is back at zero, tidy() erases the flagged
 * listeners and merges the waiting ones. A second map leads from a listener's id to its channel,
 * so removal by id needs no name.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

namespace engine {
namespace {
template <class L>
bool runsBefore(const L& a, const L& b) {
  // Ids are handed out in rising order, so comparing them keeps registration order among equal
  // priorities.
  return a.priority != b.priority ? a.priority < b.priority : a.id < b.id;
}
}  // namespace

ListenerId EventDispatcher::addCustomEventListener(const std::string& name, int priority, Handler handler) {
  Listener listener{nextId_++, priority, std::move(handler)};
  Channel& channel = byName_[name];
  const ListenerId id = listener.id;
  // Elements of an unordered_map keep their address when it rehashes, so this pointer outlives the
  // addition of other names.
  channelOf_[id] = &channel;
  // Inserting into `live` now could move the listeners that a dispatch is walking.
  if (dispatchDepth_ > 0) {
    channel.added.push_back(std::move(listener));
    untidy_ = true;
    return id;
  }
  // The new id is the highest so far, so the listener lands behind its equals: adding priority 5
  // to 0, 5, 5, 9 puts it at index 3.
  auto pos = std::upper_bound(channel.live.begin(), channel.live.end(), listener, runsBefore<Listener>);
  channel.live.insert(pos, std::move(listener));
  return id;
}

EventDispatcher::Listener* EventDispatcher::find(ListenerId id) const {
  auto channel = channelOf_.find(id);
  if (channel == channelOf_.end()) return nullptr;
  for (ListenerList* list : {&channel->second->live, &channel->second->added})
    for (Listener& l : *list)
      if (l.id == id) return &l;
  return nullptr;
}

// The listener stays in its list because its handler may be the one running. Its id is forgotten
// at once, though, so find() no longer returns it, and a second removal does nothing.
void EventDispatcher::markRemoved(Listener* listener) {
  if (listener->removed) return;
  listener->removed = true;
  untidy_ = true;
  channelOf_.erase(listener->id);
}

void EventDispatcher::removeEventListener(ListenerId id) {
  if (Listener* l = find(id)) markRemoved(l);
  tidyIfIdle();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  auto channel = byName_.find(name);
  if (channel == byName_.end()) return;
  // Listeners still waiting in `added` are flagged as well, otherwise the next tidy would bring
  // them to life.
  for (ListenerList* list : {&channel->second.live, &channel->second.added})
    for (Listener& l : *list) markRemoved(&l);
  tidyIfIdle();
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& [name, channel] : byName_)
    for (ListenerList* list : {&channel.live, &channel.added})
      for (Listener& l : *list) markRemoved(&l);
  tidyIfIdle();
}

namespace {
/// Event names are short: a plain loop beats a call to memcmp.
bool sameName(std::string_view a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

// On success lastName_ and lastChannel_ both belong to `name`, which dispatchCustomEvent() relies
// on for the event's name. A miss returns null and leaves the remembered pair alone.
EventDispatcher::Channel* EventDispatcher::findChannel(std::string_view name) {
  if (lastChannel_ != nullptr && sameName(name, *lastName_)) return lastChannel_;
  auto found = byName_.find(name);
  if (found == byName_.end()) return nullptr;
  lastName_ = &found->first;
  lastChannel_ = &found->second;
  return lastChannel_;
}

void EventDispatcher::dispatchCustomEvent(std::string_view name, void* userData) {
  Channel* channel = findChannel(name);
  if (channel == nullptr) return;
  // The event keeps the address of the map's own key, not of lastName_, so a nested dispatch of
  // another name does not change what getEventName() returns.
  EventCustom event(*lastName_, userData);
  ++dispatchDepth_;
  // Anything waiting here was added during an enclosing dispatch, before this one began, so this
  // dispatch has to call it too.
  if (channel->added.empty()) {
    // Nothing is inserted into or erased from `live` while a dispatch runs, so it stays where it
    // is; listeners added from here on wait in `added` and are not called by this dispatch.
    for (const Listener *l = channel->live.data(), *end = l + channel->live.size(); l != end; ++l)
      if (!l->removed) l->handler(&event);
  } else {
    callWithAdded(*channel, &event);
  }
  --dispatchDepth_;
  tidyIfIdle();
}

void EventDispatcher::callWithAdded(const Channel& channel, EventCustom* event) {
  const size_t depth = static_cast<size_t>(dispatchDepth_);
  if (snapshots_.size() <= depth) snapshots_.resize(depth + 1);
  std::vector<const Listener*>& snapshot = snapshots_[depth];
  snapshot.clear();
  for (const ListenerList* list : {&channel.live, &channel.added})
    for (const Listener& l : *list)
      if (!l.removed) snapshot.push_back(&l);
  // Merges the two lists into calling order: priorities 1 and 9 from `live` and 5 from `added` are
  // called as 1, 5, 9.
  std::stable_sort(snapshot.begin(), snapshot.end(), [](const Listener* a, const Listener* b) { return runsBefore(*a, *b); });
  for (size_t i = 0; i < snapshot.size(); ++i)
    if (!snapshot[i]->removed) snapshot[i]->handler(event);
}

size_t EventDispatcher::listenerCount(const std::string& name) const {
  auto channel = byName_.find(name);
  if (channel == byName_.end()) return 0;
  size_t count = 0;
  // Counts by flag rather than by list size, as removed listeners linger until the tidy and added
  // ones may not be in `live` yet.
  for (const ListenerList* list : {&channel->second.live, &channel->second.added})
    count += static_cast<size_t>(std::count_if(list->begin(), list->end(), [](const Listener& l) { return !l.removed; }));
  return count;
}

bool EventDispatcher::listenerPriority(ListenerId id, int* priority) const {
  Listener* l = find(id);
  if (!l) return false;
  // `priority` may be null when the caller only wants to know whether the listener exists.
  if (priority) *priority = l->priority;
  return true;
}

void EventDispatcher::tidy() {
  for (auto& [name, channel] : byName_) {
    // Erasing comes first and keeps the order, so the binary search below works on a sorted list.
    // The emptied channel itself stays, since other members hold pointers to it.
    std::erase_if(channel.live, [](const Listener& l) { return l.removed; });
    for (Listener& l : channel.added) {
      if (l.removed) continue;
      auto pos = std::upper_bound(channel.live.begin(), channel.live.end(), l, runsBefore<Listener>);
      channel.live.insert(pos, std::move(l));
    }
    channel.added.clear();
  }
  untidy_ = false;
}

}  // namespace engine
