// A listener for the physics world's contacts, registered at a fixed priority with the event
// dispatcher and so following its rules (ascending priority, safe removal inside a callback).
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/core/EventDispatcher.h"
#include "engine/physics/PhysicsContact.h"

namespace engine {

class EventListenerPhysicsContact : public Ref {
 public:
  /// An autoreleased listener without callbacks.
  static EventListenerPhysicsContact* create();

  /// Called once when a reported contact begins; false refuses it (no collision until the shapes
  /// separate). The contact is kept only when every listener keeps it. No callback keeps it.
  std::function<bool(PhysicsContact&)> onContactBegin;
  /// Called for every begun contact when it ends, refused ones included.
  std::function<void(PhysicsContact&)> onContactSeparate;

  /// Registers with `dispatcher` at `priority` (retaining this listener while registered); false,
  /// changing nothing, when it is registered already.
  bool addTo(EventDispatcher* dispatcher, int priority);
  /// Unregisters; safe inside a contact callback (this one included). Nothing when not registered.
  void remove();
  bool isRegistered() const { return dispatcher_ != nullptr; }

  ~EventListenerPhysicsContact() override;

 private:
  EventListenerPhysicsContact() = default;
  void handle(PhysicsContact& contact);

  EventDispatcher* dispatcher_ = nullptr;
  ListenerId id_ = 0;
};

}  // namespace engine
