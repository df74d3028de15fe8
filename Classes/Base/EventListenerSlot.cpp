/*
 * Ties one dispatcher listener to its owner's lifetime through the stored id, where 0 means none.
 */
#include "Base/EventListenerSlot.h"

#include "engine/core/Director.h"

bool EventListenerSlot::IsSet() const {
  // A nonzero id alone proves nothing, so the dispatcher is asked too; a dropped listener can then
  // be added again.
  return id != 0 && engine::Director::hasInstance() &&
         engine::Director::getInstance()->getEventDispatcher()->listenerPriority(id, nullptr);
}

void EventListenerSlot::Add(const std::string& name, int priority, engine::EventDispatcher::Handler handler) {
  if (IsSet()) return;
  id = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(name, priority,
                                                                                    std::move(handler));
}

void EventListenerSlot::Remove() {
  if (id != 0 && engine::Director::hasInstance())
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(id);
  id = 0;
}
