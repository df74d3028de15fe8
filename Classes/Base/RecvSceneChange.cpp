/*
 * Forwards the scene change event to a virtual handler through a slot that holds the listener.
 */
#include "Base/RecvSceneChange.h"

#include "Base/CoreConstants.h"

// Without this removal the listener's captured this would outlive the object.
RecvSceneChange::~RecvSceneChange() { UnregistEventSceneChange(); }

void RecvSceneChange::OnEventSceneChange(engine::EventCustom*) {}

void RecvSceneChange::RegistEventSceneChange() { RegistEventSceneChangeAt(kListenerPriority); }

void RecvSceneChange::RegistEventSceneChangeAt(int priority) {
  eventListener.Add(kEventSceneChange, priority, [this](engine::EventCustom* event) { OnEventSceneChange(event); });
}

void RecvSceneChange::UnregistEventSceneChange() { eventListener.Remove(); }
