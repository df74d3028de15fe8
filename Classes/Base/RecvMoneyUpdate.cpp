/*
 * Forwards the money event to a virtual handler between registration and either an explicit
 * unregister or destruction.
 */
#include "Base/RecvMoneyUpdate.h"

#include "Base/CoreConstants.h"

RecvMoneyUpdate::~RecvMoneyUpdate() { UnregistEventMoneyUpdate(); }

void RecvMoneyUpdate::OnEventMoneyUpdate(engine::EventCustom*) {}

// Virtual, so a derived class can replace it and pass its own priority to the At variant.
void RecvMoneyUpdate::RegistEventMoneyUpdate() { RegistEventMoneyUpdateAt(kListenerPriority); }

void RecvMoneyUpdate::RegistEventMoneyUpdateAt(int priority) {
  eventListener.Add(kEventMoneyUpdate, priority, [this](engine::EventCustom* event) { OnEventMoneyUpdate(event); });
}

void RecvMoneyUpdate::UnregistEventMoneyUpdate() { eventListener.Remove(); }
