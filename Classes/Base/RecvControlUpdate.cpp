/*
 * Ties a listener for the control event to the object's life: registering fills the slot, and the
 * destructor or an explicit call empties it.
 */
#include "Base/RecvControlUpdate.h"

#include "Base/CoreConstants.h"

RecvControlUpdate::~RecvControlUpdate() { UnregistEventControlUpdate(); }

void RecvControlUpdate::OnEventControlUpdate(engine::EventCustom*) {}

void RecvControlUpdate::RegistEventControlUpdate() { RegistEventControlUpdateAt(kListenerPriority); }

void RecvControlUpdate::RegistEventControlUpdateAt(int priority) {
  // The lambda keeps a bare this, so the listener must be removed before the object goes.
  eventListener.Add(kEventControlUpdate, priority, [this](engine::EventCustom* event) { OnEventControlUpdate(event); });
}

void RecvControlUpdate::UnregistEventControlUpdate() { eventListener.Remove(); }
