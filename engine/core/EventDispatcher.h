// Named custom events with a pointer payload, dispatched synchronously to fixed-priority listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// The event a listener is handed; it lives for one dispatch and refers to the dispatcher's copy of
/// its name.
class EventCustom {
 public:
  EventCustom(const std::string& name, void* userData) : name_(&name), userData_(userData) {}
  const std::string& getEventName() const { return *name_; }
  void* getUserData() const { return userData_; }

 private:
  const std::string* name_;
  void* userData_;
};

/// Handle of one registered listener; valid until the listener is removed.
using ListenerId = uint64_t;

/// Listeners run in ascending priority, ties in registration order. Dispatch may nest, also for the
/// same name. A listener added during a dispatch is not called by it; one removed during a dispatch
/// (the running one included) is not called again, and is freed after the outermost dispatch.
class EventDispatcher {
 public:
  using Handler = std::function<void(EventCustom*)>;

  ListenerId addCustomEventListener(const std::string& name, int priority, Handler handler);
  void removeEventListener(ListenerId id);
  void removeCustomEventListeners(const std::string& name);
  void removeAllEventListeners();
  void dispatchCustomEvent(std::string_view name, void* userData = nullptr);

  /// Number of live listeners for the name (removed ones excluded).
  size_t listenerCount(const std::string& name) const;
  /// Fills the priority a live listener was registered at; false when the id is unknown or removed.
  bool listenerPriority(ListenerId id, int* priority) const;

 private:
  struct Listener {
    ListenerId id;
    int priority;
    Handler handler;
    bool removed = false;
  };
  using ListenerList = std::vector<Listener>;
  /// The listeners of one name, held by value. While any dispatch runs, `live` changes only by
  /// flags: listeners added meanwhile wait in `added`, and both lists are tidied after the outermost
  /// dispatch, so a dispatch walks `live` itself and copies nothing.
  struct Channel {
    ListenerList live;  // sorted by (priority, id)
    ListenerList added;
  };

  Listener* find(ListenerId id) const;
  void markRemoved(Listener* listener);
  /// Calls the live listeners of a channel that gained listeners during an enclosing dispatch:
  /// those too, in their order.
  void callWithAdded(const Channel& channel, EventCustom* event);
  /// Frees removed listeners and files the added ones; only outside every dispatch.
  void tidyIfIdle() {
    if (dispatchDepth_ == 0 && untidy_) tidy();
  }
  void tidy();
  /// The channel of the name, or null; remembers the last one found, as one name is often
  /// dispatched many times in a row.
  Channel* findChannel(std::string_view name);

  /// Looks names up without building a string of them.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, Channel, NameHash, std::equal_to<>> byName_;
  std::unordered_map<ListenerId, Channel*> channelOf_;
  // Channels are never erased, so these stay valid.
  const std::string* lastName_ = nullptr;
  Channel* lastChannel_ = nullptr;
  // One reusable buffer per dispatch depth for the rare dispatch of a name that gained listeners
  // during an enclosing dispatch.
  std::vector<std::vector<const Listener*>> snapshots_;
  ListenerId nextId_ = 1;
  int dispatchDepth_ = 0;
  bool untidy_ = false;
};

}  // namespace engine
