// Mixed into a class that hears "eSkillUp" (payload: the 16-bit skill kind learned or upgraded): override OnEventSkillUp, then call
// RegistEventSkillUp. The listener goes with the object.
#pragma once

#include "Base/EventListenerSlot.h"

namespace engine {
class EventCustom;
}

class RecvSkillUp {
 public:
  RecvSkillUp() = default;
  virtual ~RecvSkillUp();

  virtual void OnEventSkillUp(engine::EventCustom* event);
  /// Adds the listener at the shared priority 10; nothing when it is registered already.
  virtual void RegistEventSkillUp();
  void UnregistEventSkillUp();

 protected:
  /// The registration at another fixed priority, for classes that must hear the event first.
  void RegistEventSkillUpAt(int priority);

 private:
  EventListenerSlot eventListener;
};
