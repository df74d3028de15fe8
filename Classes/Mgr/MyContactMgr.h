// Physics contacts of a battle: while the battle runs (game state 4), every contact that begins
// between two battle objects is offered to both, each about the other, and kept only when both
// accept it; every contact that ends is told to both. Which pairs meet is decided by the bodies'
// masks alone. Leaving state 4 drops the listener, so no contact arrives during a pause, after the
// outcome or outside a battle.
#pragma once

#include "Base/RecvGameStateChange.h"
#include "Base/Singletonable.h"
#include "engine/base/Ref.h"
#include "engine/physics/EventListenerPhysicsContact.h"

class Affectable;
namespace engine {
class EventListenerPhysicsContact;
class PhysicsContact;
}  // namespace engine

class MyContactMgr : public Singletonable, public RecvGameStateChange {
 public:
  static constexpr const char* kName = "MyContactMgr";
  static constexpr int kContactPriority = 10;

  ~MyContactMgr() override;

  void Create() override;
  void Load() override;
  void Bind() override;
  void Start() override;
  /// Drops the contact listener.
  void Destroy() override;
  /// State 4 registers the listener; any other state drops it.
  void OnEventGameStateChange(engine::EventCustom* event) override;

  /// Registers the contact listener unless one is registered.
  void RegistEventContact();
  void UnregistEventContact();
  bool IsListening() const;

  /// The engine's callbacks: the nodes of the contact's two bodies, as battle objects.
  bool OnContactBegin(engine::PhysicsContact& contact);
  void OnContactSeperate(engine::PhysicsContact& contact);
  /// A contact began: `a`'s OnHit with `b`, then `b`'s with `a`, both always asked; true (the
  /// contact is kept) only when both accept. A side that is not a battle object refuses.
  bool OnContactBegin(Affectable* a, Affectable* b);
  /// A contact ended: `a`'s OnHitFinish with `b`, then `b`'s with `a`.
  void OnContactSeperate(Affectable* a, Affectable* b);

 protected:
  MyContactMgr();

 private:
  engine::RefPtr<engine::EventListenerPhysicsContact> contactListener;
};
