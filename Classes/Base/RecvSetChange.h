// Mixed into a class that hears "eSetChange" (payload: null): override OnEventSetChange, then call
// RegistEventSetChange. The listener goes with the object.
#pragma once

#include "Base/EventListenerSlot.h"

namespace engine {
class EventCustom;
}

class RecvSetChange {
 public:
  RecvSetChange() = default;
  virtual ~RecvSetChange();

  virtual void OnEventSetChange(engine::EventCustom* event);
  /// Adds the listener at the shared priority 10; nothing when it is registered already.
  virtual void RegistEventSetChange();
  void UnregistEventSetChange();

 protected:
  /// The registration at another fixed priority, for classes that must hear the event first.
  void RegistEventSetChangeAt(int priority);

 private:
  EventListenerSlot eventListener;
};
