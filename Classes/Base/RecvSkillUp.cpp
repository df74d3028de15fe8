/*
 * Hooks a virtual handler to the skill event, with the listener held in the object's own slot.
 */
#include "Base/RecvSkillUp.h"

#include "Base/CoreConstants.h"

RecvSkillUp::~RecvSkillUp() { UnregistEventSkillUp(); }

void RecvSkillUp::OnEventSkillUp(engine::EventCustom*) {}

void RecvSkillUp::RegistEventSkillUp() { RegistEventSkillUpAt(kListenerPriority); }

void RecvSkillUp::RegistEventSkillUpAt(int priority) {
  // The captured this is valid only until destruction, when the slot is emptied.
  eventListener.Add(kEventSkillUp, priority, [this](engine::EventCustom* event) { OnEventSkillUp(event); });
}

void RecvSkillUp::UnregistEventSkillUp() { eventListener.Remove(); }
