// Mixed into a class that hears "eDiamondUpdate" (payload: null): override OnEventDiamondUpdate, then call
// RegistEventDiamondUpdate. The listener goes with the object.
#pragma once

#include "Base/EventListenerSlot.h"

namespace engine {
class EventCustom;
}

class RecvDiamondUpdate {
 public:
  RecvDiamondUpdate() = default;
  virtual ~RecvDiamondUpdate();

  virtual void OnEventDiamondUpdate(engine::EventCustom* event);
  /// Adds the listener at the shared priority 10; nothing when it is registered already.
  virtual void RegistEventDiamondUpdate();
  void UnregistEventDiamondUpdate();

 protected:
  /// The registration at another fixed priority, for classes that must hear the event first.
  void RegistEventDiamondUpdateAt(int priority);

 private:
  EventListenerSlot eventListener;
};
