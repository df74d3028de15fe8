/*
 * Drives a monster through walking, striking, blinded wandering and its death or victory. OnHit
 * and OnHitFinish keep hitList and switch attackTimer on and off with it; Step counts the timer
 * down and calls SetAttack. In Step, paralysis outranks blindness and blindness outranks striking.
 * SetData opens each life by clearing this state and registering for Step, while StopFighting
 * closes it for both endings.
 */
#include "Battle/Monster.h"

#include <algorithm>

#include "Base/MySetUp.h"
#include "Battle/BattleBody.h"
#include "Battle/MyBossBlood.h"
#include "Battle/RangeMonster.h"
#include "Data/MonsterData.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyTimeMgr.h"

Monster::Monster(const MonsterData* data) : WalkerUnit(data) {
  WalkerCore::SetUpNode(this, kTag);
  // Set once for all lives; SetData and SetAttack change only the target.
  passInfo.source = this;
}

Monster::~Monster() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

Monster* Monster::Create(const MonsterData* data) {
  if (data == nullptr) return nullptr;
  if (data->IsRanged()) return CreateReusable<RangeMonster>("Monster::Create fail", data);
  return CreateReusable<Monster>("Monster::Create fail", data);
}

void Monster::SetData() {
  CleanAllEffect();  // nothing of a previous life that ended before its next step
  camp = WalkerCore::kOutsideCamp;
  walker.Reset(this);
  blindCount = 0;
  blindTimer = 0.0f;
  attackTimer = kTimerOff;
  hitList.clear();
  passInfo.target = nullptr;
  PlayAction(Action_Walk);
  MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
}

void Monster::SetRole(bool isBoss) {
  boss = isBoss;
  // A previous life's bar is gone with that life; the boss shows the HUD's bar from the start.
  walker.bloodBar = nullptr;
  if (boss) {
    MyBossBlood* bar = MySingleton<MyBossBlood>::GetInstance();
    walker.bloodBar = bar;
    bar->SetPercent(100.0f);
  }
}

// --- stepping -----------------------------------------------------------------------------------------

bool Monster::Step(float dt) {
  if (IsLife() && MySingleton<MyBattleMgr>::GetInstance()->IsMonsterWin()) {
    SetWin();
    return false;
  }
  if (!reusableEffects.StepWhileAlive(*this, dt)) return false;
  // It stays on the clock, but its blind and attack timers stand still, so paralysis postpones the
  // next blow.
  if (walker.paralyzeCount >= 1) return true;
  // Blindness holds the attack timer without clearing it: the monster moves on even with contacts
  // listed, and the countdown later resumes where it stood.
  if (blindCount >= 1) {
    blindTimer -= dt;
    if (blindTimer <= 0.0f) {
      walker.Wander(this);
      blindTimer = MySingleton<MySetUp>::GetInstance()->blindTurnTime;
    }
  } else if (attackTimer != kTimerOff) {
    attackTimer -= dt;
    if (attackTimer <= 0.0f) {
      SetAttack();
      // Added rather than assigned, so the overshoot carries over: with an interval of 1.0 and
      // 0.02 left, a step of 0.05 strikes and leaves 0.97.
      attackTimer += walker.data->attackInterval;
    }
    return true;
  }
  Move(walker.Walk(dt));
  return true;
}

// --- contacts and blows -------------------------------------------------------------------------------

bool Monster::OnHit(Affectable* other) {
  if (IsDead()) return false;
  if (other == nullptr || !other->IsInCamp(Camp_PlayerLine)) return true;
  hitList.push_back(other);
  // The first contact alone arms the timer, so the first blow falls a full interval later. Further
  // contacts join the list without delaying it.
  if (attackTimer == kTimerOff) {
    attackTimer = walker.data->attackInterval;
    PlayAction(Action_Stand);
  }
  return true;
}

void Monster::OnHitFinish(Affectable* other) {
  if (IsDead() || other == nullptr) return;
  // One entry goes per call, so an object listed twice needs two finished contacts before it is
  // gone.
  auto at = std::find(hitList.begin(), hitList.end(), other);
  if (at == hitList.end()) return;  // also what has left camp 4 since it was touched
  hitList.erase(at);
  if (hitList.empty()) {
    attackTimer = kTimerOff;
    PlayAction(Action_Walk);
  }
}

Affectable* Monster::GetFirstHit() { return hitList.empty() ? nullptr : hitList.front(); }

void Monster::SetAttack() {
  // With nothing to strike, the target in passInfo becomes null and no damage is dealt, yet the
  // attack animation still plays.
  Affectable* target = GetFirstHit();
  passInfo.target = target;
  if (target) target->GetNormalDamage(passInfo, walker.data->attack);
  PlayAction(Action_Atk);
}

void Monster::DelBlood(const EffectPassInfo& info, int d) {
  if (IsDead() || d == 0) return;
  TakeBlow(info, d);
}

// --- states -------------------------------------------------------------------------------------------

bool Monster::AddBlindCount(int8_t delta) {
  if (IsDead()) return false;
  // Blinding effects overlap by count: after +1, +1 and -1 the count is 1, so the monster stays
  // blind, turns once more and restarts its turn timer. At 0 it walks down again.
  blindCount = static_cast<int8_t>(blindCount + delta);
  if (blindCount < 1) {
    walker.WalkDown();
    return true;
  }
  walker.Wander(this);
  blindTimer = MySingleton<MySetUp>::GetInstance()->blindTurnTime;
  return true;
}

void Monster::SetAffectable() {
  camp = kCamp;
  SetBodyMasks(this, kCamp, kContactMask, WalkerCore::kCollisionMask);
}

// --- endings ------------------------------------------------------------------------------------------

void Monster::StopFighting() {
  Affectable::SetDead();
  walker.Stop(this);
  hitList.clear();
  attackTimer = kTimerOff;
}

void Monster::SetDead(const SkillData* skill) {
  if (IsDead()) return;
  // Must precede the report: IsDead then holds, and a repeated call cannot count the kill or its
  // money twice. The next Step ends the bound effects.
  StopFighting();
  MyBattleMgr* battle = MySingleton<MyBattleMgr>::GetInstance();
  if (boss)
    battle->AddBossKilled(skill, walker.data->money);
  else
    battle->AddMonsterKilled(skill, walker.data->money);
  PlayAction(Action_Die);
}

void Monster::SetWin() {
  if (IsDead()) return;
  StopFighting();
  // Ended here because Step answers false after a win and will not reach them.
  CleanAllEffect();
  PlayAction(Action_Cheer);
}

// --- animations ---------------------------------------------------------------------------------------

void Monster::PlayAction(ActionType a) {
  static constexpr RoleAction kActions[] = {{Action_Walk, "Walk", true},   {Action_Stand, "Stand", true},
                                            {Action_Cheer, "Cheer", true}, {Action_Atk, "Atk", false},
                                            {Action_Hit, "Hit", false},    {Action_Die, "Die", false}};
  action = a;
  walker.role.Play(a, kActions, "Monster");
}

void Monster::FinishActionCallback() {
  switch (action) {
    case Action_Atk:
    case Action_Hit:
      // The timer decides, since the last contact may have ended, or a first one begun, while the
      // animation played.
      PlayAction(attackTimer != kTimerOff ? Action_Stand : Action_Walk);
      break;
    case Action_Die:
      walker.role.FinishDying(this);
      break;
    // Walk, Stand and Cheer are marked as repeating, so an end reported for one of them is
    // unexpected.
    default:
      RoleTimeline::UnexpectedFinish(action, "Monster");
      break;
  }
}
