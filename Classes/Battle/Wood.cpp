/*
 * Runs an obstacle that alternates between standing and waiting to stand again, with `reviveTimer`
 * telling the two apart. A blow ends in SetDead, which starts the countdown and finishes the bound
 * effects; Step counts down and calls SetData to stand it up. Each change of state, slow or count
 * goes through UpdateBody, which alone decides whether the body is on.
 */
#include "Battle/Wood.h"

#include <vector>

#include "Effect/ReusableEffect.h"
#include "Mgr/MyTimeMgr.h"
#include "engine/physics/PhysicsBody.h"

Wood::Wood() {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
}

Wood::~Wood() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

Wood* Wood::Create() { return CreateReusable<Wood>("Wood::Create fail"); }

bool Wood::SetUse(engine::Node* parent) {
  if (!Affectable::SetUse(parent)) return false;
  if (parent) MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
  return true;
}

void Wood::SetData() {
  camp = kCamp;
  // IsStanding compares for equality, which works because this exact value is assigned, never
  // reached by counting.
  reviveTimer = kStanding;
  speedRate = 1.0f;
  paralyzeCount = 0;
  blindCount = 0;
  UpdateBody();
}

void Wood::SetDead() {
  if (!IsStanding()) return;
  Affectable::SetDead();
  // The timer is set before the effects end, so an effect that undoes its slow or hold on Done
  // finds the obstacle down and cannot switch the body on.
  reviveTimer = kReviveTime;
  UpdateBody();
  // The list is taken first, so whatever an ending effect does cannot disturb the walk.
  std::list<ReusableEffect*> ending;
  ending.swap(reusableEffects);
  for (ReusableEffect* effect : ending) effect->Done();
}

void Wood::BindReusableEffect(ReusableEffect* effect) {
  if (effect) reusableEffects.push_back(effect);
}

void Wood::Push(const engine::Vec2& delta) { Move(delta); }

bool Wood::MulSpeedBuff(float rate) {
  speedRate *= rate;
  UpdateBody();
  return true;
}

bool Wood::AddParalyzeCount(int8_t n) {
  paralyzeCount = static_cast<int8_t>(paralyzeCount + n);
  UpdateBody();
  return true;
}

bool Wood::AddBlindCount(int8_t n) {
  blindCount = static_cast<int8_t>(blindCount + n);
  UpdateBody();
  return true;
}

bool Wood::Step(float dt) {
  if (!IsStanding()) {
    reviveTimer -= dt;
    if (reviveTimer <= 0.0f) SetData();
    return true;
  }
  // A step may destroy the obstacle, which ends every bound effect: the walk stops there.
  const std::vector<ReusableEffect*> bound(reusableEffects.begin(), reusableEffects.end());
  // Walking a copy lets an ended effect be removed from the list without upsetting the loop.
  for (ReusableEffect* effect : bound) {
    if (!IsStanding()) break;
    if (!effect->Step(dt)) reusableEffects.remove(effect);
  }
  return true;
}

void Wood::UpdateBody() {
  // Slows multiply: two of 0.5 give 0.25, and undoing one by a factor of 2 gives 0.5, so the body
  // stays off until the second is undone.
  SetBodyEnabled(IsStanding() && speedRate >= 1.0f && paralyzeCount < 1 && blindCount < 1);
}

void Wood::AddPhysicsBody() {
  engine::PhysicsBody* body = engine::PhysicsBody::createBox({2 * kHalfSize, 2 * kHalfSize});
  body->setDynamic(false);
  body->setGravityEnable(false);
  body->setRotationEnable(false);
  body->setCategoryBitmask(kCamp);
  body->setContactTestBitmask(kContactMask);
  body->setCollisionBitmask(kCollisionMask);
  setPhysicsBody(body);
}

void Wood::SetBodyEnabled(bool on) {
  // Without a body the call does nothing, so the state may change before one is attached.
  if (engine::PhysicsBody* body = getPhysicsBody()) body->setEnabled(on);
}

bool Wood::IsBodyEnabled() const {
  const engine::PhysicsBody* body = getPhysicsBody();
  return body && body->isEnabled();
}
