/*
 * Hooks a virtual handler to the set change event for the time the object stays registered.
 */
#include "Base/RecvSetChange.h"

#include "Base/CoreConstants.h"

RecvSetChange::~RecvSetChange() { UnregistEventSetChange(); }

void RecvSetChange::OnEventSetChange(engine::EventCustom*) {}

void RecvSetChange::RegistEventSetChange() { RegistEventSetChangeAt(kListenerPriority); }

void RecvSetChange::RegistEventSetChangeAt(int priority) {
  // The event pointer is handed on unchanged, and the override is found by virtual dispatch.
  eventListener.Add(kEventSetChange, priority, [this](engine::EventCustom* event) { OnEventSetChange(event); });
}

void RecvSetChange::UnregistEventSetChange() { eventListener.Remove(); }
