#include "Battle/Mimicryman.h"

#include <algorithm>
#include <climits>

#include "Base/Degree.h"
#include "Base/MySetUp.h"
#include "Battle/BattleBody.h"
#include "Battle/Bloodable.h"
#include "Battle/ReusableBlood.h"
#include "Data/MonsterData.h"
#include "Data/MyMonsterDataMgr.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"

namespace {
MySetUp* setUp() { return MySingleton<MySetUp>::GetInstance(); }
}  // namespace

Mimicryman::Mimicryman()
    : monsterData(MySingleton<MyMonsterDataMgr>::GetInstance()->GetData(MyMonsterDataMgr::kBonusRunnerID)) {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
}

Mimicryman::~Mimicryman() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

Mimicryman* Mimicryman::Create() { return CreateReusable<Mimicryman>("Mimicryman::Create fail"); }

bool Mimicryman::Init() {
  if (monsterData == nullptr || !Affectable::Init()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_CREATE_FAIL, "Mimicryman::Init fial, Node init fail");
    return false;
  }
  setScale(monsterData->scale);
  return true;
}

void Mimicryman::LoadResource() {
  role.Load(this, monsterData->rolePath, [this] { FinishActionCallback(); });
  dropper.Build(monsterData);
}

void Mimicryman::AddPhysicsBody() {
  setPhysicsBody(MakeBattleBox(monsterData->boxSize, engine::kPhysicsMaterialDefault, true, kOutsideCamp, 1, 0));
}

void Mimicryman::SetData() {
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
  fleeTimer = kTimerOff;
  bloodBar = nullptr;
  PlayAction(Action_Walk);
  MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
}

void Mimicryman::SetPosition(float x, float y) {
  setPosition(x, y);
  setLocalZOrder(kZOrder - static_cast<int>(y));
}

void Mimicryman::Move(const engine::Vec2& delta) {
  engine::Node::Move(delta);
  if (bloodBar) bloodBar->SetPosition(getPosition() + monsterData->hpBarOffset);
  setLocalZOrder(kZOrder - static_cast<int>(getPositionY()));
}

float Mimicryman::GetHalfWidth() { return monsterData->halfWidth; }

float Mimicryman::GetHalfHeight() { return monsterData->halfHeight; }

bool Mimicryman::OnHit(Affectable* other) {
  if (other == nullptr) return true;
  const int type = other->GetType();
  if (type == AffectableType_MoveEdge || type == AffectableType_Player) {
    GetWanderDirection(getPosition(), velocity);
    velocity = velocity * static_cast<float>(monsterData->speed);
    if (fleeTimer != kTimerOff) velocity = velocity * setUp()->mimicrySpeedUp;
  }
  return true;
}

void Mimicryman::SetAffectable() {
  if (camp == kCamp) return;
  camp = kCamp;
  SetBodyMasks(this, kCamp, kContactMask, kCollisionMask);
}

bool Mimicryman::Step(float dt) {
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
  if (fleeTimer != kTimerOff) {
    fleeTimer -= dt;
    if (fleeTimer <= 0.0f) {
      SetFlee();
      return false;
    }
  }
  if (paralyzeCount < 1) Move(velocity * speedBuff * dt);
  return true;
}

int Mimicryman::MakeNormalDamage(Affectable*) { return monsterData->attack; }

void Mimicryman::GetNormalDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->normalFactor));
}
void Mimicryman::GetFireDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->fireFactor));
}
void Mimicryman::GetWaterDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->waterFactor));
}
void Mimicryman::GetWindDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->windFactor));
}
void Mimicryman::GetDarkDamage(const EffectPassInfo& info, int damage) {
  DelBlood(info, ResistedDamage(damage, monsterData->darkFactor));
}

void Mimicryman::UpdateBar() {
  if (bloodBar == nullptr)
    bloodBar = MySingleton<MyItemMgr>::GetInstance()->LinkBlood(getPosition() + monsterData->hpBarOffset, level);
  if (bloodBar) bloodBar->SetPercent(static_cast<float>(blood) / bloodPerPercent);
}

void Mimicryman::DelBlood(const EffectPassInfo& info, int d) {
  if (IsDead() || d == 0) return;
  if (d > 0) {
    blood = static_cast<int32_t>(std::max<int64_t>(INT32_MIN, static_cast<int64_t>(blood) - d));
    MySingleton<MyTimeMgr>::GetInstance()->ShakeWindow();
    if (fleeTimer == kTimerOff) {
      velocity = velocity * setUp()->mimicrySpeedUp;
      fleeTimer = setUp()->mimicryFleeTime;
    }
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

void Mimicryman::Push(const engine::Vec2& delta) {
  if (IsDead()) return;
  const engine::Vec2 p = ClampToWalkBounds(monsterData, getPosition() + delta);
  setPosition(p);
  if (bloodBar) bloodBar->SetPosition(p + monsterData->hpBarOffset);
  setLocalZOrder(kZOrder - static_cast<int>(p.y));
}

bool Mimicryman::MulSpeedBuff(float factor) {
  if (IsDead()) return false;
  speedBuff *= factor;
  return true;
}

bool Mimicryman::AddParalyzeCount(int8_t delta) {
  if (IsDead()) return false;
  paralyzeCount = static_cast<int8_t>(paralyzeCount + delta);
  return true;
}

void Mimicryman::Stop() {
  Affectable::SetDead();
  EnableBody(this, false);
  if (bloodBar) bloodBar->SetDead();
  bloodBar = nullptr;
}

void Mimicryman::SetDead(const SkillData* skill) {
  if (IsDead()) return;
  Stop();
  MySingleton<MyBattleMgr>::GetInstance()->AddMonsterKilled(skill, monsterData->money);
  MySingleton<MyBattleMgr>::GetInstance()->GetTBox();
  PlayAction(Action_Die);
}

void Mimicryman::SetFlee() {
  if (IsDead()) return;
  Stop();
  CleanAllEffect();
  MySingleton<MyBattleMgr>::GetInstance()->AddMonsterFlee();
  PlayAction(Action_Flee);
}

void Mimicryman::SetWin() {
  if (IsDead()) return;
  Stop();
  CleanAllEffect();
  PlayAction(Action_Cheer);
}

void Mimicryman::PlayAction(ActionType a) {
  static constexpr RoleAction kActions[] = {{Action_Walk, "Walk", true},
                                            {Action_Cheer, "Cheer", true},
                                            {Action_Hit, "Hit", false},
                                            {Action_Die, "Die", false},
                                            {Action_Flee, "Flee", false}};
  action = a;
  if (!role.Play(a, kActions))
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "Mimicryman::PlayAction unsupport %d",
                                              static_cast<int>(a));
}

void Mimicryman::FinishActionCallback() {
  switch (action) {
    case Action_Hit:
      PlayAction(Action_Walk);
      break;
    case Action_Die:
    case Action_Flee:
      role.Pause();
      if (IsUsing()) SetUse(nullptr);
      break;
    default:
      MySingleton<MyDebug>::GetInstance()->Warn(RESULT_UNSUPPORTED, "Mimicryman::FinishActionCallback unsupport %d",
                                                static_cast<int>(action));
      break;
  }
}
