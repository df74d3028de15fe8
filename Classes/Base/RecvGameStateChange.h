// Mixed into a class that hears "eGameStateChange" (payload: the new game state (32-bit)): override OnEventGameStateChange, then call
// RegistEventGameStateChange. The listener goes with the object.
#pragma once

#include "Base/EventListenerSlot.h"

namespace engine {
class EventCustom;
}

class RecvGameStateChange {
 public:
  RecvGameStateChange() = default;
  virtual ~RecvGameStateChange();

  virtual void OnEventGameStateChange(engine::EventCustom* event);
  /// Adds the listener at the shared priority 10; nothing when it is registered already.
  virtual void RegistEventGameStateChange();
  void UnregistEventGameStateChange();

 protected:
  /// The registration at another fixed priority, for classes that must hear the event first.
  void RegistEventGameStateChangeAt(int priority);

 private:
  EventListenerSlot eventListener;
};
