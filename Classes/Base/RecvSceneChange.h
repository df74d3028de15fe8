// Mixed into a class that hears "eSceneChange" (payload: the scene manager's SceneChangeData): override OnEventSceneChange, then call
// RegistEventSceneChange. The listener goes with the object.
#pragma once

#include "Base/EventListenerSlot.h"

namespace engine {
class EventCustom;
}

class RecvSceneChange {
 public:
  RecvSceneChange() = default;
  virtual ~RecvSceneChange();

  virtual void OnEventSceneChange(engine::EventCustom* event);
  /// Adds the listener at the shared priority 10; nothing when it is registered already.
  virtual void RegistEventSceneChange();
  void UnregistEventSceneChange();

 protected:
  /// The registration at another fixed priority, for classes that must hear the event first.
  void RegistEventSceneChangeAt(int priority);

 private:
  EventListenerSlot eventListener;
};
