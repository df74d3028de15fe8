// Mixed into a class that hears "eLoadUpdate" (payload: the 32-bit preload percent): override OnEventLoadUpdate, then call
// RegistEventLoadUpdate. The listener goes with the object.
#pragma once

#include "Base/EventListenerSlot.h"

namespace engine {
class EventCustom;
}

class RecvLoadUpdate {
 public:
  RecvLoadUpdate() = default;
  virtual ~RecvLoadUpdate();

  virtual void OnEventLoadUpdate(engine::EventCustom* event);
  /// Adds the listener at the shared priority 10; nothing when it is registered already.
  virtual void RegistEventLoadUpdate();
  void UnregistEventLoadUpdate();

 protected:
  /// The registration at another fixed priority, for classes that must hear the event first.
  void RegistEventLoadUpdateAt(int priority);

 private:
  EventListenerSlot eventListener;
};
