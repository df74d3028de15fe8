/*
 * Passes the diamond event from the listener slot to a virtual handler, for as long as the object
 * lives and stays registered.
 */
#include "Base/RecvDiamondUpdate.h"

#include "Base/CoreConstants.h"

RecvDiamondUpdate::~RecvDiamondUpdate() { UnregistEventDiamondUpdate(); }

void RecvDiamondUpdate::OnEventDiamondUpdate(engine::EventCustom*) {}

void RecvDiamondUpdate::RegistEventDiamondUpdate() { RegistEventDiamondUpdateAt(kListenerPriority); }

void RecvDiamondUpdate::RegistEventDiamondUpdateAt(int priority) {
  // The call is virtual, so a derived override runs although the listener is added here.
  eventListener.Add(kEventDiamondUpdate, priority, [this](engine::EventCustom* event) { OnEventDiamondUpdate(event); });
}

void RecvDiamondUpdate::UnregistEventDiamondUpdate() { eventListener.Remove(); }
