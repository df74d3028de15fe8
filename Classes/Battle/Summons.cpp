/*
 * Runs a summoned ally from placement to its return to the pool. SetData starts a life: it clears
 * old effects, takes camp and HP from the row and plays Start. The end of an animation picks the
 * next step in FinishActionCallback: Start and Atk lead to Stand, Die to the pool. Blows come in
 * through TakeDamage and lifetime through Step; both can end in SetDead, which starts Die, and the
 * node leaves when that animation is over.
 */
#include "Battle/Summons.h"

#include <algorithm>
#include <climits>

#include "Battle/BattleBody.h"
#include "Data/CreationData.h"
#include "Effect/Effect.h"
#include "Effect/EffectTriggerGuard.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"

Summons::Summons(const CreationData* data) : CreationUnit(data) { creation.SetUpNode(this, kTag, kZOrder); }

// SetData hands this pointer to the time manager, which must not keep it past the object's life.
Summons::~Summons() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

Summons* Summons::Create(const CreationData* data) {
  if (data == nullptr) return nullptr;
  if (data->SkillRes_Type == 3) return CreateReusable<Projector>("Summons::Create fail", data);
  return CreateReusable<Summons>("Summons::Create fail", data);
}

void Summons::LoadResource() {
  creation.LoadResource(this, [this] { FinishActionCallback(); });
}

void Summons::SetData() {
  CleanAllEffect();  // nothing of a previous life that ended before its next step
  camp = creation.data->SkillRes_I;
  blood = creation.data->collideCount;
  creation.Reset(this, "Summons",
                 {{EFFECT_TRIGGER_ATTACK, "attack", &attackEffect}, {EFFECT_TRIGGER_HURT, "hurt", &hurtEffect}});
  PlayAction(Action_Start);
  MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
}

void Summons::SetPosition(float x, float y) {
  setPosition(x, y);
  // A lower unit is drawn in front: y 300 gives order 27700, y 100 gives 27900.
  setLocalZOrder(kZOrder - static_cast<int>(y));
}

void Summons::Move(const engine::Vec2& delta) {
  engine::Node::Move(delta);
  setLocalZOrder(kZOrder - static_cast<int>(getPositionY()));
}

bool Summons::Step(float dt) {
  if (!reusableEffects.StepWhileAlive(*this, dt)) return false;
  if (!creation.Outlived(dt)) return true;
  SetDead();
  CleanAllEffect();
  return false;
}

void Summons::SetDead() {
  // Another blow can arrive while Die plays; without this check the animation would start over.
  if (IsDead()) return;
  Affectable::SetDead();
  EnableBody(this, false);
  attackEffect = hurtEffect = nullptr;
  PlayAction(Action_Die);
}

void Summons::DelBlood(int damage) {
  if (blood == kUnlimitedBlood) return;
  // Computed in 64 bits because a negative damage raises HP and could pass the 32-bit limit:
  // 2147483647 with damage -1 stays there. With 5 HP a blow of 8 gives -3 and death.
  blood = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(blood) - damage, INT32_MIN, INT32_MAX));
  if (blood <= 0) SetDead();
}

void Summons::TakeDamage(const EffectPassInfo& info, int damage) {
  // The chain comes before the loss of HP, since SetDead clears hurtEffect: a killing blow still
  // sets it off.
  TriggerHurtEffect(info.source);
  DelBlood(damage);
}

void Summons::TriggerAttackEffect(Affectable* target) {
  if (attackEffect == nullptr || target == nullptr) return;
  // The attack and hurt chains share this one info, so the target is set just before each start.
  creation.passInfo.target = target;
  EffectTriggerGuard::PlayOnce(EFFECT_TRIGGER_ATTACK, creation.passInfo, [this] {
    return MySingleton<MyItemMgr>::GetInstance()->LinkEffect(attackEffect, creation.passInfo);
  });
}

void Summons::TriggerHurtEffect(Affectable* attacker) {
  if (hurtEffect == nullptr) return;
  creation.passInfo.target = attacker;
  EffectTriggerGuard::PlayOnce(EFFECT_TRIGGER_HURT, creation.passInfo, [this] {
    return MySingleton<MyItemMgr>::GetInstance()->LinkEffect(hurtEffect, creation.passInfo);
  });
}

int Summons::CreatorDamage(int (Affectable::*make)(Affectable*), Affectable* target) {
  TriggerAttackEffect(target);
  Affectable* c = creation.Creator("Summons", " to deal its damage");
  return c ? (c->*make)(nullptr) : 0;
}

void Summons::PlayAction(ActionType a) {
  static constexpr RoleAction kActions[] = {
      {Action_Start, "Start", false}, {Action_Stand, "Stand", true}, {Action_Die, "Die", false}};
  // Set before playing: without a layout, Once calls FinishActionCallback inside Play, and that
  // reads curAction.
  curAction = a;
  creation.role.Play(a, kActions, "Summons");
}

void Summons::FinishActionCallback() {
  switch (curAction) {
    case Action_Start:
    case Action_Atk:
      PlayAction(Action_Stand);
      break;
    case Action_Die:
      creation.role.FinishDying(this);
      break;
    default:
      RoleTimeline::UnexpectedFinish(curAction, "Summons");
      break;
  }
}

void Projector::SetAttackTarget(Affectable* target) {
  if (target == nullptr) return;
  // From y 300 a target at 200 is faced with the front animations; equal heights count as back.
  // The choice holds for Stand and Die after the attack, until the next target.
  faceFront = getPositionY() > target->getPositionY();
  PlayAction(Action_Atk);
}

void Projector::PlayAction(ActionType a) {
  // The attack, played once, still ends at its last frame through the callback.
  static constexpr RoleAction kFront[] = {{Action_Start, "Start", false},
                                          {Action_Stand, "Stand", true},
                                          {Action_Atk, "Atk", false},
                                          {Action_Die, "Die", false}};
  static constexpr RoleAction kBack[] = {{Action_Start, "Start", false},
                                         {Action_Stand, "B_Stand", true},
                                         {Action_Atk, "B_Atk", false},
                                         {Action_Die, "B_Die", false}};
  curAction = a;
  creation.role.Play(a, faceFront ? std::span<const RoleAction>(kFront) : std::span<const RoleAction>(kBack),
                     "Projector");
}
