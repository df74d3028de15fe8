/*
 * Connects the load event to a virtual handler through a listener slot that is emptied when the
 * object is destroyed.
 */
#include "Base/RecvLoadUpdate.h"

#include "Base/CoreConstants.h"

RecvLoadUpdate::~RecvLoadUpdate() { UnregistEventLoadUpdate(); }

void RecvLoadUpdate::OnEventLoadUpdate(engine::EventCustom*) {}

void RecvLoadUpdate::RegistEventLoadUpdate() { RegistEventLoadUpdateAt(kListenerPriority); }

void RecvLoadUpdate::RegistEventLoadUpdateAt(int priority) {
  // Captures this without owning it, which is why the destructor has to unregister.
  eventListener.Add(kEventLoadUpdate, priority, [this](engine::EventCustom* event) { OnEventLoadUpdate(event); });
}

void RecvLoadUpdate::UnregistEventLoadUpdate() { eventListener.Remove(); }
