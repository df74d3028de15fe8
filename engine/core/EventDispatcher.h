// Named custom events with a pointer payload, dispatched synchronously to fixed-priority listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class EventCustom {
 public:
  EventCustom(std::string name, void* userData) : name_(std::move(name)), userData_(userData) {}
  const std::string& getEventName() const { return name_; }
  void* getUserData() const { return userData_; }

 private:
  std::string name_;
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
  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

  /// Number of live listeners for the name (removed ones excluded).
  size_t listenerCount(const std::string& name) const;
  /// Fills the priority a live listener was registered at; false when the id is unknown or removed.
  bool listenerPriority(ListenerId id, int* priority) const;

 private:
  struct Listener {
    ListenerId id;
    std::string name;
    int priority;
    Handler handler;
    bool removed = false;
  };
  using ListenerList = std::vector<std::unique_ptr<Listener>>;  // sorted by (priority, id)

  Listener* find(ListenerId id) const;
  void markRemoved(Listener* listener);
  /// Frees removed listeners; only outside every dispatch, so snapshots never dangle.
  void purgeIfIdle();

  std::unordered_map<std::string, ListenerList> byName_;
  std::unordered_map<ListenerId, std::string> nameOf_;
  // One reusable snapshot buffer per dispatch depth, so dispatching allocates nothing when warm.
  std::vector<std::vector<Listener*>> snapshots_;
  ListenerId nextId_ = 1;
  int dispatchDepth_ = 0;
  bool hasRemoved_ = false;
};

}  // namespace engine
