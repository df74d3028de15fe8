/*
 * Holds a walking unit's HP, velocity and orb drops, and keeps its node, body and bar in step with
 * them. Reset starts a life from the kind's row and `level`, so the level has to be set before it.
 * DelBlood then changes the HP, brings the bar up to date and rolls for drops, while Follow
 * carries the bar and draw order along with the node. Stop ends the life and lets go of the bar.
 */
#include "Battle/WalkerCore.h"

#include <algorithm>
#include <climits>

#include "Base/Degree.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Battle/Affectable.h"
#include "Battle/BattleBody.h"
#include "Battle/Bloodable.h"
#include "Battle/ReusableBlood.h"
#include "Data/MonsterData.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"

void WalkerCore::SetUpNode(engine::Node* unit, int tag) {
  unit->setTag(tag);
  unit->setLocalZOrder(kZOrder);
  unit->setAnchorPoint({0.5f, 0.5f});
}

// The null test comes first because the later methods read `data` unchecked, so a unit that gets
// false here must not go on to them.
bool WalkerCore::Init(Affectable* unit, const char* failText) const {
  if (data == nullptr || !unit->Affectable::Init()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_CREATE_FAIL, "%s", failText);
    return false;
  }
  unit->setScale(data->scale);
  return true;
}

void WalkerCore::LoadResource(engine::Node* unit, std::function<void()> finish) {
  role.Load(unit, data->rolePath, std::move(finish));
  dropper.Build(data);
}

void WalkerCore::AddPhysicsBody(engine::Node* unit) const {
  unit->setPhysicsBody(MakeBattleBox(data->boxSize, engine::kPhysicsMaterialDefault, true, kOutsideCamp, 1, 0));
}

void WalkerCore::Reset(engine::Node* unit) {
  SetBodyMasks(unit, kOutsideCamp, 1, 0);
  EnableBody(unit, true);
  maxBlood = MonsterMaxBlood(data, level);
  blood = maxBlood;
  bloodPerPercent = static_cast<float>(maxBlood) / 100.0f;
  WalkDown();
  dropper.Reset(data);
  speedBuff = 1.0f;
  paralyzeCount = 0;
}

void WalkerCore::WalkDown() { velocity = {0.0f, -static_cast<float>(data->speed)}; }

void WalkerCore::Wander(const engine::Node* unit) {
  // This fills `velocity` with a direction only; the next line gives it the kind's speed.
  GetWanderDirection(unit->getPosition(), velocity);
  velocity = velocity * static_cast<float>(data->speed);
}

// A unit at height 300 gets 28000 - 300 = 27700 and draws over one at 500, which gets 27500.
void WalkerCore::UpdateZOrder(engine::Node* unit) const {
  unit->setLocalZOrder(kZOrder - static_cast<int>(unit->getPositionY()));
}

void WalkerCore::Follow(engine::Node* unit) const {
  if (bloodBar) bloodBar->SetPosition(unit->getPosition() + data->hpBarOffset);
  UpdateZOrder(unit);
}

void WalkerCore::Push(Affectable* unit, const engine::Vec2& delta) const {
  if (unit->IsDead()) return;
  unit->setPosition(ClampToWalkBounds(data, unit->getPosition() + delta));
  Follow(unit);
}

bool WalkerCore::MulSpeedBuff(const Affectable& unit, float factor) {
  if (unit.IsDead()) return false;
  speedBuff *= factor;
  return true;
}

bool WalkerCore::AddParalyzeCount(const Affectable& unit, int8_t delta) {
  if (unit.IsDead()) return false;
  paralyzeCount = static_cast<int8_t>(paralyzeCount + delta);
  return true;
}

int WalkerCore::Resisted(int damage, float MonsterData::*factor) const { return ResistedDamage(damage, data->*factor); }

WalkerCore::Blow WalkerCore::DelBlood(const engine::Node* unit, int d) {
  if (d < 0) {
    // The 64-bit sum cannot overflow before it is capped: at 90 of 100 HP, a `d` of -25 gives 115,
    // stored as 100.
    blood = static_cast<int32_t>(std::min<int64_t>(maxBlood, static_cast<int64_t>(blood) - d));
    UpdateBar(unit);
    return Blow::Healed;
  }
  blood = static_cast<int32_t>(std::max<int64_t>(INT32_MIN, static_cast<int64_t>(blood) - d));
  MySingleton<MyTimeMgr>::GetInstance()->ShakeWindow();
  UpdateBar(unit);
  // The roll comes before the HP is tested, so a fatal blow can drop an orb too.
  dropper.Roll(unit->getPosition(), data->halfWidth);
  return blood > 0 ? Blow::Hurt : Blow::Fatal;
}

void WalkerCore::UpdateBar(const engine::Node* unit) {
  if (bloodBar == nullptr)
    bloodBar = MySingleton<MyItemMgr>::GetInstance()->LinkBlood(unit->getPosition() + data->hpBarOffset, level);
  // With 250 max HP one percent is 2.5 HP, so 100 HP left shows as 40.
  if (bloodBar) bloodBar->SetPercent(static_cast<float>(blood) / bloodPerPercent);
}

void WalkerCore::Stop(engine::Node* unit) {
  EnableBody(unit, false);
  if (bloodBar) bloodBar->SetDead();
  // With the pointer cleared, the next life's first HP change links a new bar.
  bloodBar = nullptr;
}
