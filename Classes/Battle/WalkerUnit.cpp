/*
 * Answers for a walking unit from its WalkerCore; elemental damage is scaled by resistance, then
 * passed to the unit's own DelBlood.
 */
#include "Battle/WalkerUnit.h"

#include "Battle/MonsterKind.h"
#include "Data/MonsterData.h"

float WalkerUnit::GetHalfWidth() { return walker.data->halfWidth; }

float WalkerUnit::GetHalfHeight() { return walker.data->halfHeight; }

int WalkerUnit::MakeNormalDamage(Affectable*) { return walker.data->attack; }

void WalkerUnit::GetElementDamage(DamageElement e, const EffectPassInfo& info, int damage) {
  DelBlood(info, walker.Resisted(damage, ResistFactor(e)));
}

void WalkerUnit::LoadResource() {
  walker.LoadResource(this, [this] { FinishActionCallback(); });
}

// A heal matches neither test, so it changes HP and bar without playing an action.
void WalkerUnit::TakeBlow(const EffectPassInfo& info, int d) {
  const WalkerCore::Blow blow = walker.DelBlood(this, d);
  if (blow == WalkerCore::Blow::Hurt)
    PlayAction(Action_Hit);
  else if (blow == WalkerCore::Blow::Fatal)
    SetDead(info.skill);
}

void WalkerUnit::Move(const engine::Vec2& delta) {
  engine::Node::Move(delta);
  walker.Follow(this);
}

// Unlike Move, this leaves a linked HP bar where it is.
void WalkerUnit::SetPosition(float x, float y) {
  setPosition(x, y);
  walker.UpdateZOrder(this);
}
