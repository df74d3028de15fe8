// Mixed into a class that hears "eControlUpdate" (payload: the touch manager's ControlData): override OnEventControlUpdate, then call
// RegistEventControlUpdate. The listener goes with the object.
#pragma once

#include "Base/EventListenerSlot.h"

namespace engine {
class EventCustom;
}

class RecvControlUpdate {
 public:
  RecvControlUpdate() = default;
  virtual ~RecvControlUpdate();

  virtual void OnEventControlUpdate(engine::EventCustom* event);
  /// Adds the listener at the shared priority 10; nothing when it is registered already.
  virtual void RegistEventControlUpdate();
  void UnregistEventControlUpdate();

 protected:
  /// The registration at another fixed priority, for classes that must hear the event first.
  void RegistEventControlUpdateAt(int priority);

 private:
  EventListenerSlot eventListener;
};
