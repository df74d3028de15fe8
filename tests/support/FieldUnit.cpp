/*
 * Implements a unit whose reactions to effects can be read back from its public fields. Spawn
 * takes it from the item manager's monster pool and registers it for time updates; Step then
 * drives the effects bound to it. Attack and Hurt first run their trigger chains through
 * RunChains. Hurt goes on to record the blow and take the HP, and SetDead ends the bound effects.
 */
#include "support/FieldUnit.h"

#include "Battle/AffectableType.h"
#include "Effect/EffectTriggerGuard.h"
#include "Effect/ReusableEffect.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"

FieldUnit* FieldUnit::Spawn(Kind kind, const engine::Vec2& position, uint16_t key) {
  MyItemMgr* items = MySingleton<MyItemMgr>::GetInstance();
  auto* unit = items->GetFreeUnit<FieldUnit>(items->monsterPool, key,
                                              [] { return CreateReusable<FieldUnit>("FieldUnit::Create fail"); });
  // The kind is set first, since SetData and GetType derive camp and type from it.
  unit->kind = kind;
  unit->SetUse(items->GetUnitLayer());
  unit->setPosition(position);
  MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(unit);
  return unit;
}

FieldUnit::~FieldUnit() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

void FieldUnit::SetData() { camp = kind == Kind::Player ? kPlayerCamp : kMonsterCamp; }

int FieldUnit::GetType() const { return kind == Kind::Player ? AffectableType_Player : AffectableType_Monster; }

void FieldUnit::SetDead() {
  Affectable::SetDead();
  std::list<ReusableEffect*> ending;
  // The list is emptied before any Done runs, so that a change made to `bound` meanwhile cannot
  // upset this walk.
  ending.swap(bound);
  for (ReusableEffect* effect : ending) effect->Done();
}

void FieldUnit::BindReusableEffect(ReusableEffect* effect) { bound.push_back(effect); }

void FieldUnit::Push(const engine::Vec2& delta) {
  if (IsDead()) return;
  pushed += delta;
  setPosition(getPosition() + delta);
}

bool FieldUnit::MulSpeedBuff(float factor) {
  if (IsDead() || kind == Kind::Player) return false;
  speedFactor *= factor;
  return true;
}

bool FieldUnit::AddParalyzeCount(int8_t delta) {
  if (IsDead() || kind == Kind::Player) return false;
  paralyzeCount += delta;
  return true;
}

bool FieldUnit::AddBlindCount(int8_t delta) {
  if (IsDead() || kind == Kind::Player) return false;
  blindCount += delta;
  return true;
}

bool FieldUnit::Step(float dt) {
  // A step may kill the unit, which ends and drops every bound effect: the walk stops there.
  const std::vector<ReusableEffect*> stepping(bound.begin(), bound.end());
  for (ReusableEffect* effect : stepping) {
    if (IsDead()) break;
    // If the step killed the unit, `bound` has been emptied already and the removal finds nothing.
    if (!effect->Step(dt)) bound.remove(effect);
  }
  return true;
}

int FieldUnit::Attack(Affectable* target) {
  RunChains(EFFECT_TRIGGER_ATTACK, attackChains, target);
  return attack;
}

void FieldUnit::Hurt(const EffectPassInfo& info, const char* element, int damage) {
  if (IsDead()) return;
  RunChains(EFFECT_TRIGGER_HURT, hurtChains, info.source);
  // The cast cuts towards zero: 15 damage at resistance 0.5 is 7.5 and costs 7 HP. A player takes
  // the damage whole.
  const int lost = kind == Kind::Monster ? static_cast<int>(static_cast<float>(damage) * resistance) : damage;
  blows.push_back({element, lost, info.source});
  hp -= lost;
  if (hp <= 0) SetDead();
}

void FieldUnit::RunChains(EffectType kind, const std::vector<Effect*>& chains, Affectable* target) {
  EffectPassInfo record;
  record.source = this;
  record.target = target;
  EffectTriggerGuard::PlayOnce(kind, record, [&] {
    for (Effect* chain : chains) MySingleton<MyItemMgr>::GetInstance()->LinkEffect(chain, record);
    return true;
  });
}
