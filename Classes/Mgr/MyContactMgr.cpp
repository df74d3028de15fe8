#include "Mgr/MyContactMgr.h"

#include "Battle/Affectable.h"
#include "Mgr/GameStateType.h"
#include "engine/core/EventDispatcher.h"

MyContactMgr::MyContactMgr() { RegistEventGameStateChange(); }

MyContactMgr::~MyContactMgr() { UnregistEventContact(); }

void MyContactMgr::Create() { TraceStep(kName, "Create"); }

void MyContactMgr::Load() { TraceStep(kName, "Load"); }

void MyContactMgr::Bind() { TraceStep(kName, "Bind"); }

void MyContactMgr::Start() { TraceStep(kName, "Start"); }

void MyContactMgr::Destroy() {
  TraceStep(kName, "Destroy");
  UnregistEventContact();
}

void MyContactMgr::OnEventGameStateChange(engine::EventCustom* event) {
  if (*static_cast<const GameStateType*>(event->getUserData()) == GameState_Running)
    RegistEventContact();
  else
    UnregistEventContact();
}

void MyContactMgr::RegistEventContact() { contactListener = true; }

void MyContactMgr::UnregistEventContact() { contactListener = false; }

bool MyContactMgr::IsListening() const { return contactListener; }

bool MyContactMgr::OnContactBegin(Affectable* a, Affectable* b) {
  if (!a || !b) return false;
  const bool ra = a->OnHit(b);
  const bool rb = b->OnHit(a);
  return ra && rb;
}

void MyContactMgr::OnContactSeperate(Affectable* a, Affectable* b) {
  if (!a || !b) return;
  a->OnHitFinish(b);
  b->OnHitFinish(a);
}
