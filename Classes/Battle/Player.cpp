/*
 * Runs the defence line's life from SetData, through the clock's Step calls, to SetDead. SetData
 * fills HP, attack values and trigger chains first and joins the clock last. Strikes arrive
 * through TakeDamage and outgoing damage is worked out by MakeDamage; both start their trigger
 * chains before dealing with the number itself. HP changes during battle go through DelBlood and
 * AddBlood, which report the percent. The chains share one passInfo, whose target is rewritten
 * before each trigger.
 */
#include "Battle/Player.h"

#include <algorithm>
#include <climits>

#include "Base/MyGlobal.h"
#include "Base/Random.h"
#include "Battle/BattleBody.h"
#include "Battle/MyPlayerBlood.h"
#include "Data/MySkillDataMgr.h"
#include "Data/SkillData.h"
#include "Effect/Effect.h"
#include "Effect/EffectTriggerGuard.h"
#include "Keep/IntensifyST.h"
#include "Keep/MyPetKeep.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MySkillKeep.h"
#include "Keep/MyTalentKeep.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyScreenMgr.h"
#include "Mgr/MyTimeMgr.h"

namespace {
MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

// Intensify ids: attack of every element and of each, critical chance and multiplier likewise.
constexpr int kAttackAll = 3;
constexpr int kAttackFirst = 4;
constexpr int kCritRateAll = 14;
constexpr int kCritPowerAll = 15;
constexpr int kCritRateFirst = 16;
constexpr int kCritPowerFirst = 17;
}  // namespace

Player::Player() {
  setTag(kTag);
  setLocalZOrder(kZOrder);
  setAnchorPoint({0.5f, 0.5f});
  setPosition(MySingleton<MyScreenMgr>::GetInstance()->GetWorkAnchor_B() + engine::Vec2(0.0f, kLineY));
  passInfo.source = this;
}

// The clock is given a raw pointer in SetData, so the registration has to end with the object.
Player::~Player() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

Player* Player::Create() { return CreateReusable<Player>("Player::Create fail"); }

void Player::AddPhysicsBody() {
  const float width = MySingleton<MyScreenMgr>::GetInstance()->GetWorkWidth();
  setPhysicsBody(MakeBattleBox({width, kHeight}, kSharedMaterial, false, kCamp, kContactMask, kCollisionMask));
}

void Player::SetData() {
  camp = kCamp;
  EnableBody(this, true);
  maxBlood = MySingleton<MyPlayerKeep>::GetInstance()->GetHP();
  // At least 1, because bloodPerPercent is derived from it and SendPercent divides by that. With a
  // maximum of 200 it is 2, so 50 HP is sent as 25 percent.
  if (maxBlood < 1) {
    debug()->Warn(RESULT_DATA_TABLE, "Player::SetData max HP %d held as 1", maxBlood);
    maxBlood = 1;
  }
  blood = maxBlood;
  bloodPerPercent = static_cast<float>(maxBlood) / 100.0f;
  recoverBlood = MySingleton<MyGlobal>::GetInstance()->giftIntensify2;
  recoverTimer = recoverBlood >= 1 ? 1.0f : kRecoverOff;
  // Also resets the percent remembered from an earlier battle; as this is not a drop from a lower
  // value, no wall hit is played.
  MySingleton<MyPlayerBlood>::GetInstance()->SetPercent(100.0f);
  LoadAttackValues();
  // LoadSkills only appends, so chains from an earlier SetData must go first. The target is set
  // before it too, since passive chains are linked during loading with the line itself as target.
  attackEffects.clear();
  hurtEffects.clear();
  passInfo.target = this;
  LoadSkills();
  MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
}

void Player::LoadAttackValues() {
  const MyTalentKeep* talents = MySingleton<MyTalentKeep>::GetInstance();
  const int32_t team = MySingleton<MyPetKeep>::GetInstance()->GetAttack();
  const IntensifyST& all = *talents->GetIntensifyST(kAttackAll);
  const IntensifyST& rateAll = *talents->GetIntensifyST(kCritRateAll);
  const IntensifyST& powerAll = *talents->GetIntensifyST(kCritPowerAll);
  for (size_t e = 0; e < kElements; ++e) {
    const int id = static_cast<int>(e);
    const IntensifyST& own = *talents->GetIntensifyST(kAttackFirst + id);
    // Flat bonuses are added before the rates apply, and the product is 64-bit so that it cannot
    // overflow before the division. Team attack 100, bonuses 20 and 5 and rates 1000 and 500 give
    // 125 x 11500 / 10000 = 143, truncated.
    elementAttack[e] = static_cast<int32_t>(static_cast<int64_t>(team + all.add + own.add) *
                                            (10000 + all.rate + own.rate) / 10000);
    // Chance and multiplier ids alternate by element, hence the step of 2: element 2 uses ids 20
    // and 21.
    const IntensifyST& rate = *talents->GetIntensifyST(kCritRateFirst + 2 * id);
    const IntensifyST& power = *talents->GetIntensifyST(kCritPowerFirst + 2 * id);
    elementCrit[e].critRate = static_cast<int16_t>(static_cast<int16_t>(rateAll.add) + static_cast<int16_t>(rate.add));
    // The bonuses come on top of a base of 10000, which is a multiplier of 1: 5000 and 1000
    // together give 1.6.
    elementCrit[e].critPower = static_cast<float>(10000 + powerAll.add + power.add) / 10000.0f;
  }
}

void Player::LoadSkills() {
  const MySkillKeep* skills = MySingleton<MySkillKeep>::GetInstance();
  for (const auto& [kind, row] : MySingleton<MySkillDataMgr>::GetInstance()->GetMap()) {
    if (skills->GetSkillWorkLv(kind) == 0) continue;
    const Effect* head = row ? row->effect.get() : nullptr;
    if (head == nullptr) continue;  // a learned skill without a chain adds nothing
    // The head only names the trigger; what gets played starts at the effect after it.
    Effect* chain = head->GetNext();
    switch (head->GetType()) {
      case EFFECT_TRIGGER_PASSIVE:
        MySingleton<MyItemMgr>::GetInstance()->LinkEffect(chain, passInfo);
        break;
      // Nothing is stored for these two triggers, but listing them keeps them out of the warning
      // below.
      case EFFECT_TRIGGER_CLICK:
      case EFFECT_TRIGGER_SLIDE:
        break;
      case EFFECT_TRIGGER_ATTACK:
        if (chain) attackEffects.push_back(chain);
        break;
      case EFFECT_TRIGGER_HURT:
        if (chain) hurtEffects.push_back(chain);
        break;
      default:
        debug()->Warn(RESULT_DATA_TABLE, "Player::SetData unsupport effect %d", static_cast<int>(head->GetType()));
        break;
    }
  }
}

void Player::SetDead() {
  // Keeps the defeat from being reported again by later blows.
  if (IsDead()) return;
  Affectable::SetDead();
  EnableBody(this, false);
  MySingleton<MyBattleMgr>::GetInstance()->SetMonsterWin();
}

int Player::MakeDamage(size_t element, Affectable* target) {
  TriggerAttackEffect(target);
  const int32_t roll = NextRandom() % 10000;
  const CritData& crit = elementCrit[element];
  // The strict comparison makes a rate of 2500 critical on rolls 0 to 2499, a quarter of them, and
  // a rate of 0 on none. The product is truncated: 143 x 1.6 gives 228.
  if (crit.critRate > roll) return static_cast<int>(static_cast<float>(elementAttack[element]) * crit.critPower);
  return elementAttack[element];
}

void Player::TakeDamage(const EffectPassInfo& info, int damage) {
  // Runs before the HP is taken, so the hurt chains are started even by the blow that kills the
  // line.
  TriggerHurtEffect(info.source);
  DelBlood(damage);
}

void Player::TriggerAttackEffect(Affectable* target) {
  if (attackEffects.empty() || target == nullptr) return;
  passInfo.target = target;
  EffectTriggerGuard::PlayOnce(EFFECT_TRIGGER_ATTACK, passInfo, [this] {
    for (Effect* chain : attackEffects) MySingleton<MyItemMgr>::GetInstance()->LinkEffect(chain, passInfo);
    return true;
  });
}

void Player::TriggerHurtEffect(Affectable* attacker) {
  if (hurtEffects.empty()) return;
  passInfo.target = attacker;
  EffectTriggerGuard::PlayOnce(EFFECT_TRIGGER_HURT, passInfo, [this] {
    for (Effect* chain : hurtEffects) MySingleton<MyItemMgr>::GetInstance()->LinkEffect(chain, passInfo);
    return true;
  });
}

bool Player::Step(float dt) {
  engine::RefPtr<Player> keep(this);  // leaving the scene graph must not end this call's object
  if (IsDead()) {
    CleanAllEffect();
    if (IsUsing()) SetUse(nullptr);
    return false;
  }
  if (recoverTimer != kRecoverOff) {
    recoverTimer -= dt;
    if (recoverTimer <= 0.0f) {
      AddBlood(recoverBlood);
      // Adding a second instead of restarting at 1 keeps the overshoot: a timer of 0.1 after a
      // step of 0.3 is at -0.2 and continues from 0.8. A step heals at most once, so a long one is
      // caught up over the following steps.
      recoverTimer += 1.0f;
    }
  }
  if (reusableEffects.Empty()) return true;
  reusableEffects.Step(*this, dt);
  // Checked again because a bound effect may have killed the line during its own step.
  if (IsDead()) {
    CleanAllEffect();
    if (IsUsing()) SetUse(nullptr);
    return false;
  }
  return true;
}

void Player::SendPercent() {
  MySingleton<MyPlayerBlood>::GetInstance()->SetPercent(static_cast<float>(blood) / bloodPerPercent);
}

void Player::DelBlood(int value) {
  if (IsDead() || value == 0) return;
  if (value < 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "Player::DelBlood unsupport value %d is negative", value);
    // INT32_MIN has no positive counterpart, so negating it would overflow; the largest value
    // stands in.
    AddBlood(value == INT32_MIN ? INT32_MAX : -value);
    return;
  }
  // Not stopped at 0: 10 HP less 25 leaves -15, which sends a negative percent. The 64-bit
  // subtraction only guards against wrapping.
  blood = static_cast<int32_t>(std::max<int64_t>(INT32_MIN, static_cast<int64_t>(blood) - value));
  MySingleton<MyTimeMgr>::GetInstance()->ShakeWindow();
  debug()->Log(LOG_BATTLE, "Player blood %d/%d", value, blood);
  // Sent before SetDead, so the screens have the final percent when the battle is declared lost.
  SendPercent();
  if (blood <= 0) SetDead();
}

void Player::AddBlood(int value) {
  if (IsDead() || value == 0) return;
  if (value < 0) {
    debug()->Warn(RESULT_NOT_ENOUGH, "Player::AddBlood unsupport value %d is negative", value);
    DelBlood(value == INT32_MIN ? INT32_MAX : -value);
    return;
  }
  // The sum is 64-bit so that a huge heal reaches the cap instead of wrapping to a negative value.
  blood = static_cast<int32_t>(std::min<int64_t>(maxBlood, static_cast<int64_t>(blood) + value));
  SendPercent();
}
