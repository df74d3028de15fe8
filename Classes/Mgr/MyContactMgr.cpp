/*
 * Turns the engine's physics contacts into OnHit and OnHitFinish calls on pairs of Affectable
 * objects. Game state events switch one listener on and off; its two callbacks cast the contact's
 * nodes and pass them to the overloads that do the asking. The listener pointer is the only state
 * held here.
 */
#include "Mgr/MyContactMgr.h"

#include "Battle/Affectable.h"
#include "Mgr/GameStateType.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/physics/PhysicsContact.h"

// Only the state event is subscribed here; contacts wait until it reports GameState_Running.
MyContactMgr::MyContactMgr() { RegistEventGameStateChange(); }

MyContactMgr::~MyContactMgr() { UnregistEventContact(); }

void MyContactMgr::Create() { TraceStep(kName, "Create"); }

void MyContactMgr::Load() { TraceStep(kName, "Load"); }

void MyContactMgr::Bind() { TraceStep(kName, "Bind"); }

void MyContactMgr::Start() { TraceStep(kName, "Start"); }

void MyContactMgr::Destroy() {
  TraceStep(kName, "Destroy");
  // The destructor repeats this call; with the pointer already reset it returns at once.
  UnregistEventContact();
}

void MyContactMgr::OnEventGameStateChange(engine::EventCustom* event) {
  if (*static_cast<const GameStateType*>(event->getUserData()) == GameState_Running)
    RegistEventContact();
  else
    UnregistEventContact();
}

void MyContactMgr::RegistEventContact() {
  // An engine reset forgets listeners: one no longer registered counts as none.
  if (contactListener && contactListener->isRegistered()) return;
  contactListener = engine::EventListenerPhysicsContact::create();
  contactListener->onContactBegin = [this](engine::PhysicsContact& c) { return OnContactBegin(c); };
  contactListener->onContactSeparate = [this](engine::PhysicsContact& c) { OnContactSeperate(c); };
  contactListener->addTo(engine::Director::getInstance()->getEventDispatcher(), kContactPriority);
}

void MyContactMgr::UnregistEventContact() {
  if (!contactListener) return;
  contactListener->remove();
  contactListener.reset();
}

bool MyContactMgr::IsListening() const { return contactListener && contactListener->isRegistered(); }

bool MyContactMgr::OnContactBegin(engine::PhysicsContact& contact) {
  // The cast gives null for a node that is no Affectable, and the overload tests for that.
  return OnContactBegin(dynamic_cast<Affectable*>(contact.getNodeA()), dynamic_cast<Affectable*>(contact.getNodeB()));
}

void MyContactMgr::OnContactSeperate(engine::PhysicsContact& contact) {
  OnContactSeperate(dynamic_cast<Affectable*>(contact.getNodeA()), dynamic_cast<Affectable*>(contact.getNodeB()));
}

bool MyContactMgr::OnContactBegin(Affectable* a, Affectable* b) {
  if (!a || !b) return false;
  // Both results are stored first: a direct && would skip b's OnHit once a refused.
  const bool ra = a->OnHit(b);
  const bool rb = b->OnHit(a);
  return ra && rb;
}

void MyContactMgr::OnContactSeperate(Affectable* a, Affectable* b) {
  if (!a || !b) return;
  a->OnHitFinish(b);
  b->OnHitFinish(a);
}
