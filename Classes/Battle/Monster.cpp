#include "Battle/Monster.h"

#include <algorithm>
#include <climits>

#include "Base/Degree.h"
#include "Base/MySetUp.h"
#include "Battle/BattleBody.h"
#include "Battle/Bloodable.h"
#include "Battle/MyBossBlood.h"
#include "Battle/RangeMonster.h"
#include "Battle/ReusableBlood.h"
#include "Data/MonsterData.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"

Monster::Monster(const MonsterData* data) : monsterData(data) {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
  passInfo.source = this;
}

Monster::~Monster() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

Monster* Monster::Create(const MonsterData* data) {
  if (data == nullptr) return nullptr;
  if (data->IsRanged()) return CreateReusable<RangeMonster>("Monster::Create fail", data);
  return CreateReusable<Monster>("Monster::Create fail", data);
}

bool Monster::Init() {
  if (!Affectable::Init()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_CREATE_FAIL, "Monster::Init fial, Node init fail");
    return false;
  }
  setScale(monsterData->scale);
  return true;
}

void Monster::LoadResource() {
  role.Load(this, monsterData->rolePath, [this] { FinishActionCallback(); });
  dropper.Build(monsterData);
}

void Monster::AddPhysicsBody() {
  setPhysicsBody(MakeBattleBox(monsterData->boxSize, engine::kPhysicsMaterialDefault, true, kOutsideCamp, 1, 0));
}

void Monster::SetData() {
  CleanAllEffect();  // nothing of a previous life that ended before its next step
  camp = kOutsideCamp;
  SetBodyMasks(this, kOutsideCamp, 1, 0);
  EnableBody(this, true);
  maxBlood = MonsterMaxBlood(monsterData, level);
  blood = maxBlood;
  bloodPerPercent = static_cast<float>(maxBlood) / 100.0f;
  velocity = {0.0f, -static_cast<float>(monsterData->speed)};
  dropper.Reset(monsterData);
  speedBuff = 1.0f;
  paralyzeCount = 0;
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
  bloodBar = nullptr;
  if (boss) {
    MyBossBlood* bar = MySingleton<MyBossBlood>::GetInstance();
    bloodBar = bar;
    bar->SetPercent(100.0f);
  }
}

void Monster::SetPosition(float x, float y) {
  setPosition(x, y);
  UpdateZOrder();
}

void Monster::UpdateZOrder() { setLocalZOrder(kZOrder - static_cast<int>(getPositionY())); }

void Monster::Move(const engine::Vec2& delta) {
  engine::Node::Move(delta);
  if (bloodBar) bloodBar->SetPosition(getPosition() + monsterData->hpBarOffset);
  UpdateZOrder();
}

float Monster::GetHalfWidth() { return monsterData->halfWidth; }

float Monster::GetHalfHeight() { return monsterData->halfHeight; }

// --- stepping -----------------------------------------------------------------------------------------

bool Monster::Step(float dt) {
  if (IsDead()) {
    CleanAllEffect();
    return false;
  }
  if (MySingleton<MyBattleMgr>::GetInstance()->IsMonsterWin()) {
    SetWin();
    return false;
  }
  if (!reusableEffects.Empty()) {
    reusableEffects.Step(dt);
    if (IsDead()) {
      CleanAllEffect();
      return false;
    }
  }
  if (paralyzeCount >= 1) return true;
  if (blindCount >= 1) {
    blindTimer -= dt;
    if (blindTimer <= 0.0f) {
      GetWanderDirection(getPosition(), velocity);
      velocity = velocity * static_cast<float>(monsterData->speed);
      blindTimer = MySingleton<MySetUp>::GetInstance()->blindTurnTime;
    }
    Move(velocity * speedBuff * dt);
    return true;
  }
  if (attackTimer == kTimerOff) {
    Move(velocity * speedBuff * dt);
    return true;
  }
  attackTimer -= dt;
  if (attackTimer <= 0.0f) {
    SetAttack();
    attackTimer += monsterData->attackInterval;
  }
  return true;
}

// --- contacts and blows -------------------------------------------------------------------------------

bool Monster::OnHit(Affectable* other) {
  if (IsDead()) return false;
  if (other == nullptr || !other->IsInCamp(Camp_PlayerLine)) return true;
  hitList.push_back(other);
  if (attackTimer == kTimerOff) {
    attackTimer = monsterData->attackInterval;
    PlayAction(Action_Stand);
  }
  return true;
}

void Monster::OnHitFinish(Affectable* other) {
  if (IsDead() || other == nullptr) return;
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
  Affectable* target = GetFirstHit();
  passInfo.target = target;
  if (target) target->GetNormalDamage(passInfo, monsterData->attack);
  PlayAction(Action_Atk);
}

int Monster::MakeNormalDamage(Affectable*) { return monsterData->attack; }

void Monster::GetNormalDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->normalFactor));
}
void Monster::GetFireDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->fireFactor));
}
void Monster::GetWaterDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->waterFactor));
}
void Monster::GetWindDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->windFactor));
}
void Monster::GetDarkDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->darkFactor));
}

void Monster::UpdateBar() {
  if (bloodBar == nullptr) {
    ReusableBlood* bar = MySingleton<MyItemMgr>::GetInstance()->LinkBlood(getPosition() + monsterData->hpBarOffset, level);
    bloodBar = bar;
  }
  if (bloodBar) bloodBar->SetPercent(static_cast<float>(blood) / bloodPerPercent);
}

void Monster::DelBlood(const EffectPassInfo& info, int d) {
  if (IsDead() || d == 0) return;
  if (d > 0) {
    blood = static_cast<int32_t>(std::max<int64_t>(INT32_MIN, static_cast<int64_t>(blood) - d));
    MySingleton<MyTimeMgr>::GetInstance()->ShakeWindow();
    UpdateBar();
    dropper.Roll(getPosition(), monsterData->halfWidth);
    if (blood > 0)
      PlayAction(Action_Hit);
    else
      SetDead(info.skill);
    return;
  }
  blood = static_cast<int32_t>(std::min<int64_t>(maxBlood, static_cast<int64_t>(blood) - d));
  UpdateBar();
}

// --- states -------------------------------------------------------------------------------------------

void Monster::Push(const engine::Vec2& delta) {
  if (IsDead()) return;
  const engine::Vec2 p = ClampToWalkBounds(monsterData, getPosition() + delta);
  setPosition(p);
  if (bloodBar) bloodBar->SetPosition(p + monsterData->hpBarOffset);
  UpdateZOrder();
}

bool Monster::MulSpeedBuff(float factor) {
  if (IsDead()) return false;
  speedBuff *= factor;
  return true;
}

bool Monster::AddParalyzeCount(int8_t delta) {
  if (IsDead()) return false;
  paralyzeCount = static_cast<int8_t>(paralyzeCount + delta);
  return true;
}

bool Monster::AddBlindCount(int8_t delta) {
  if (IsDead()) return false;
  blindCount = static_cast<int8_t>(blindCount + delta);
  if (blindCount < 1) {
    velocity = {0.0f, -static_cast<float>(monsterData->speed)};
    return true;
  }
  GetWanderDirection(getPosition(), velocity);
  velocity = velocity * static_cast<float>(monsterData->speed);
  blindTimer = MySingleton<MySetUp>::GetInstance()->blindTurnTime;
  return true;
}

void Monster::SetAffectable() {
  camp = kCamp;
  SetBodyMasks(this, kCamp, kContactMask, kCollisionMask);
}

// --- endings ------------------------------------------------------------------------------------------

void Monster::StopFighting() {
  Affectable::SetDead();
  EnableBody(this, false);
  if (bloodBar) bloodBar->SetDead();
  bloodBar = nullptr;
  hitList.clear();
  attackTimer = kTimerOff;
}

void Monster::SetDead(const SkillData* skill) {
  if (IsDead()) return;
  StopFighting();
  MyBattleMgr* battle = MySingleton<MyBattleMgr>::GetInstance();
  if (boss)
    battle->AddBossKilled(skill, monsterData->money);
  else
    battle->AddMonsterKilled(skill, monsterData->money);
  PlayAction(Action_Die);
}

void Monster::SetWin() {
  if (IsDead()) return;
  StopFighting();
  CleanAllEffect();
  PlayAction(Action_Cheer);
}

// --- animations ---------------------------------------------------------------------------------------

void Monster::PlayAction(ActionType a) {
  static constexpr RoleAction kActions[] = {{Action_Walk, "Walk", true},   {Action_Stand, "Stand", true},
                                            {Action_Cheer, "Cheer", true}, {Action_Atk, "Atk", false},
                                            {Action_Hit, "Hit", false},    {Action_Die, "Die", false}};
  action = a;
  if (!role.Play(a, kActions))
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "Monster::PlayAction unsupport %d",
                                              static_cast<int>(a));
}

void Monster::FinishActionCallback() {
  switch (action) {
    case Action_Atk:
    case Action_Hit:
      PlayAction(attackTimer != kTimerOff ? Action_Stand : Action_Walk);
      break;
    case Action_Die:
      role.Pause();
      if (IsUsing()) SetUse(nullptr);
      break;
    default:
      MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "Monster::FinishActionCallback unsupport %d",
                                                static_cast<int>(action));
      break;
  }
}
