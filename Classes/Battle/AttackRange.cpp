/*
 * Forwards contacts to the monster it hangs on and decides nothing itself. The body must be added
 * before SetUse, because SetData takes the camp from its category.
 */
#include "Battle/AttackRange.h"

#include "Battle/BattleBody.h"
#include "Battle/RangeMonster.h"

AttackRange::AttackRange() {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
}

AttackRange* AttackRange::Create() { return CreateReusable<AttackRange>("AttackRange::Create fail"); }

void AttackRange::AddPhysicsBody(const engine::Size& size, int category, int contact, int collision) {
  setPhysicsBody(MakeBattleBox(size, kSharedMaterial, true, category, contact, collision));
}

bool AttackRange::SetUse(engine::Node*) {
  MySingleton<MyDebug>::GetInstance()->Error(RESULT_NOT_OVERRIDDEN, "AttackRange::SetUse unsupport Node*");
  return false;
}

// Affectable::SetUse already runs SetData for a parent, but the owner is set only afterwards, so
// no contact is forwarded before then.
bool AttackRange::SetUse(RangeMonster* monster) {
  if (!Affectable::SetUse(monster)) return false;
  if (IsUsing()) {
    owner = monster;
    SetData();
  }
  return true;
}

void AttackRange::SetData() {
  const engine::PhysicsBody* body = getPhysicsBody();
  // Without a body the camp is 0, so the range counts as dead.
  camp = body ? body->getCategoryBitmask() : 0;
  EnableBody(this, true);
}

bool AttackRange::OnHit(Affectable* other) { return owner ? owner->RangeOnHit(other) : false; }

void AttackRange::OnHitFinish(Affectable* other) {
  if (owner) owner->RangeOnHitFinish(other);
}

// The owner is kept, so a later SetData is enough to bring the range back.
void AttackRange::SetDead() {
  Affectable::SetDead();
  EnableBody(this, false);
}
