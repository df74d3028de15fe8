/*
 * Bridges the dispatcher's custom contact event to two optional callbacks: `addTo` installs a
 * handler that passes each contact to `handle`, and `remove` takes it out again.
 */
#include "engine/physics/EventListenerPhysicsContact.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
  auto* listener = new EventListenerPhysicsContact();
  listener->autorelease();
  return listener;
}

EventListenerPhysicsContact::~EventListenerPhysicsContact() = default;

bool EventListenerPhysicsContact::addTo(EventDispatcher* dispatcher, int priority) {
  if (dispatcher == nullptr || dispatcher_ != nullptr) return false;
  // The dispatcher's handler holds this listener, so a removal inside a callback frees it only
  // after the outermost dispatch.
  RefPtr<EventListenerPhysicsContact> self(this);
  id_ = dispatcher->addCustomEventListener(PhysicsWorld::kContactEvent, priority,
                                           [self](EventCustom* event) {
                                             // The cast is unchecked, so whoever dispatches this
                                             // event must pass a PhysicsContact as its user data.
                                             self->handle(*static_cast<PhysicsContact*>(event->getUserData()));
                                           });
  dispatcher_ = dispatcher;
  return true;
}

void EventListenerPhysicsContact::remove() {
  if (dispatcher_ == nullptr) return;
  EventDispatcher* dispatcher = dispatcher_;
  // Cleared before the call below, because dropping the handler can release the last reference to
  // this listener; no member may be touched after it.
  dispatcher_ = nullptr;
  dispatcher->removeEventListener(id_);
}

void EventListenerPhysicsContact::handle(PhysicsContact& contact) {
  if (contact.getEventCode() == PhysicsContact::EventCode::Begin) {
    if (onContactBegin && !onContactBegin(contact)) contact.refuse();
  } else if (onContactSeparate) {
    onContactSeparate(contact);
  }
}

}  // namespace engine
