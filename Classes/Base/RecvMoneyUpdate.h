// Mixed into a class that hears "eMoneyUpdate" (payload: null): override OnEventMoneyUpdate, then call
// RegistEventMoneyUpdate. The listener goes with the object.
#pragma once

#include "Base/EventListenerSlot.h"

namespace engine {
class EventCustom;
}

class RecvMoneyUpdate {
 public:
  RecvMoneyUpdate() = default;
  virtual ~RecvMoneyUpdate();

  virtual void OnEventMoneyUpdate(engine::EventCustom* event);
  /// Adds the listener at the shared priority 10; nothing when it is registered already.
  virtual void RegistEventMoneyUpdate();
  void UnregistEventMoneyUpdate();

 protected:
  /// The registration at another fixed priority, for classes that must hear the event first.
  void RegistEventMoneyUpdateAt(int priority);

 private:
  EventListenerSlot eventListener;
};
