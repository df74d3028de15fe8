#include "Battle/Projectile.h"

#include <cmath>

#include "Battle/BattleBody.h"
#include "Data/CreationData.h"
#include "Effect/Effect.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"

namespace {
MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }
}  // namespace

Projectile::Projectile(const CreationData* data) : creationData(data) {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
  passInfo.source = this;
}

Projectile::~Projectile() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

Projectile* Projectile::Create(const CreationData* data) {
  if (data == nullptr) return nullptr;
  return CreateReusable<Projectile>("Projectile::Create fail", data);
}

void Projectile::LoadResource() { role.Load(this, creationData->SkillRes_Path, [this] { FinishActionCallback(); }); }

void Projectile::AddPhysicsBody() {
  setPhysicsBody(MakeBattleBox(creationData->size, engine::kPhysicsMaterialDefault, true, creationData->SkillRes_I,
                               creationData->SkillRes_Atk, 0));
}

int16_t Projectile::Speed() const { return static_cast<int16_t>(creationData->speed); }

void Projectile::SetData() {
  CleanAllEffect();  // nothing of a previous life that ended before its next step
  camp = creationData->SkillRes_I;
  EnableBody(this, true);
  lifeTime = creationData->lifetime;
  hitCount = creationData->collideCount;
  touchEffect = nullptr;
  passInfo.target = this;
  for (const auto& chain : creationData->chains) {
    if (!chain) continue;
    const int type = chain->GetType();
    if (type == EFFECT_TRIGGER_TOUCH) {
      if (touchEffect)
        debug()->Warn(RESULT_DATA_TABLE, "Projectile::SetData %d unsupport multi touch effect %d", creationData->SkillResID,
                      type);
      touchEffect = chain->GetNext();
    } else if (type == EFFECT_TRIGGER_PASSIVE) {
      MySingleton<MyItemMgr>::GetInstance()->LinkEffect(chain->GetNext(), passInfo);
    } else {
      debug()->Warn(RESULT_DATA_TABLE, "Projectile::SetData unsupport effect %d", type);
    }
  }
  PlayAction(Action_Start);
  MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
}

void Projectile::PreloadItem() {
  for (const auto& chain : creationData->chains)
    if (chain) chain->PreloadItem();
}

float Projectile::AngleOf(const engine::Vec2& v) {
  if (v.x == 0.0f && v.y == 0.0f) return 0.0f;
  return 90.0f - std::atan2(v.y, v.x) * 57.29578f;
}

void Projectile::SetDirection(const engine::Vec2& dir) {
  const int16_t speed = Speed();
  if (speed == 0) return;
  setRotation(AngleOf(dir));
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  velocity = length > 0.0f && std::isfinite(length) ? dir * (static_cast<float>(speed) / length) : engine::Vec2();
}

bool Projectile::OnHit(Affectable* other) {
  if (IsDead()) return true;
  if (touchEffect && other) {
    passInfo.target = other;
    MySingleton<MyItemMgr>::GetInstance()->LinkEffect(touchEffect, passInfo);
  }
  if (hitCount != kUnlimitedHits) {
    --hitCount;
    if (hitCount <= 0) SetDead();
  }
  return true;
}

bool Projectile::Step(float dt) {
  if (IsDead()) {
    CleanAllEffect();
    return false;
  }
  if (!reusableEffects.Empty()) {
    reusableEffects.Step(dt);
    if (IsDead()) {
      CleanAllEffect();
      return false;
    }
  }
  if (lifeTime != kUnlimitedTime) {
    lifeTime -= dt;
    if (lifeTime <= 0.0f) {
      SetDead();
      CleanAllEffect();
      return false;
    }
  }
  if (Speed() != 0) Move(velocity * dt);
  return true;
}

void Projectile::SetDead() {
  if (IsDead()) return;
  Affectable::SetDead();
  EnableBody(this, false);
  touchEffect = nullptr;
  PlayAction(Action_Die);
}

float Projectile::GetHalfWidth() { return creationData->halfWidth; }

float Projectile::GetHalfHeight() { return creationData->halfHeight; }

Affectable* Projectile::Creator() const {
  if (creater == nullptr)
    debug()->Warn(RESULT_DATA_TABLE, "Projectile %d has no creator", creationData->SkillResID);
  return creater;
}

int Projectile::MakeNormalDamage(Affectable* target) {
  Affectable* c = Creator();
  return c ? c->MakeNormalDamage(target) : 0;
}
int Projectile::MakeFireDamage(Affectable* target) {
  Affectable* c = Creator();
  return c ? c->MakeFireDamage(target) : 0;
}
int Projectile::MakeWaterDamage(Affectable* target) {
  Affectable* c = Creator();
  return c ? c->MakeWaterDamage(target) : 0;
}
int Projectile::MakeWindDamage(Affectable* target) {
  Affectable* c = Creator();
  return c ? c->MakeWindDamage(target) : 0;
}
int Projectile::MakeDarkDamage(Affectable* target) {
  Affectable* c = Creator();
  return c ? c->MakeDarkDamage(target) : 0;
}
void Projectile::GetNormalDamage(const EffectPassInfo& info, int damage) {
  if (Affectable* c = Creator()) c->GetNormalDamage(info, damage);
}
void Projectile::GetFireDamage(const EffectPassInfo& info, int damage) {
  if (Affectable* c = Creator()) c->GetFireDamage(info, damage);
}
void Projectile::GetWaterDamage(const EffectPassInfo& info, int damage) {
  if (Affectable* c = Creator()) c->GetWaterDamage(info, damage);
}
void Projectile::GetWindDamage(const EffectPassInfo& info, int damage) {
  if (Affectable* c = Creator()) c->GetWindDamage(info, damage);
}
void Projectile::GetDarkDamage(const EffectPassInfo& info, int damage) {
  if (Affectable* c = Creator()) c->GetDarkDamage(info, damage);
}
bool Projectile::MulSpeedBuff(float rate) {
  Affectable* c = Creator();
  return c ? c->MulSpeedBuff(rate) : false;
}
bool Projectile::AddParalyzeCount(int8_t n) {
  Affectable* c = Creator();
  return c ? c->AddParalyzeCount(n) : false;
}
bool Projectile::AddBlindCount(int8_t n) {
  Affectable* c = Creator();
  return c ? c->AddBlindCount(n) : false;
}

void Projectile::PlayAction(ActionType a) {
  static constexpr RoleAction kActions[] = {
      {Action_Start, "Start", false}, {Action_Walk, "Walk", true}, {Action_Die, "Die", false}};
  curAction = a;
  if (!role.Play(a, kActions))
    debug()->Warn(RESULT_UNSUPPORTED, "Projectile::PlayAction unsupport %d", static_cast<int>(a));
}

void Projectile::FinishActionCallback() {
  switch (curAction) {
    case Action_Start:
      PlayAction(Action_Walk);
      break;
    case Action_Die:
      role.Pause();
      if (IsUsing()) SetUse(nullptr);
      break;
    default:
      debug()->Warn(RESULT_UNSUPPORTED, "Projectile::FinishActionCallback unsupport %d", static_cast<int>(curAction));
      break;
  }
}
