// The one listener a receiver keeps on the director's event dispatcher.
#pragma once

#include <string>

#include "engine/core/EventDispatcher.h"

class EventListenerSlot {
 public:
  EventListenerSlot() = default;
  EventListenerSlot(const EventListenerSlot&) = delete;
  EventListenerSlot& operator=(const EventListenerSlot&) = delete;
  ~EventListenerSlot() { Remove(); }

  /// Whether the listener is registered and the dispatcher still holds it (an engine reset drops it).
  bool IsSet() const;
  /// Adds a listener for `name` at the fixed `priority`, unless one is registered already.
  void Add(const std::string& name, int priority, engine::EventDispatcher::Handler handler);
  /// Removes the listener; nothing when none is registered.
  void Remove();

 private:
  engine::ListenerId id = 0;
};
