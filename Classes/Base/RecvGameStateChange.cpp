/*
 * Passes the game state event to a virtual handler through one listener slot, which the destructor
 * empties.
 */
#include "Base/RecvGameStateChange.h"

#include "Base/CoreConstants.h"

RecvGameStateChange::~RecvGameStateChange() { UnregistEventGameStateChange(); }

// Empty rather than pure, so a class can be registered without an override and the event then does
// nothing.
void RecvGameStateChange::OnEventGameStateChange(engine::EventCustom*) {}

void RecvGameStateChange::RegistEventGameStateChange() { RegistEventGameStateChangeAt(kListenerPriority); }

void RecvGameStateChange::RegistEventGameStateChangeAt(int priority) {
  eventListener.Add(kEventGameStateChange, priority, [this](engine::EventCustom* event) { OnEventGameStateChange(event); });
}

void RecvGameStateChange::UnregistEventGameStateChange() { eventListener.Remove(); }
