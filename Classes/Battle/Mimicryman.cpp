/*
 * Runs the bonus runner from its reset to one of three endings: killed, escaped or cheering.
 * SetData registers it for Step, which checks for the monsters' win, then steps the bound effects,
 * the flee countdown and the movement, in that order. The first blow arms fleeTimer in DelBlood,
 * and a timer other than kTimerOff is the fleeing state that OnHit reads. Each ending goes through
 * Stop before it reports or plays its animation.
 */
#include "Battle/Mimicryman.h"

#include "Base/MySetUp.h"
#include "Battle/BattleBody.h"
#include "Data/MonsterData.h"
#include "Data/MyMonsterDataMgr.h"
#include "Mgr/MyBattleMgr.h"
#include "Mgr/MyTimeMgr.h"

namespace {
MySetUp* setUp() { return MySingleton<MySetUp>::GetInstance(); }
}  // namespace

Mimicryman::Mimicryman()
    : WalkerUnit(MySingleton<MyMonsterDataMgr>::GetInstance()->GetData(MyMonsterDataMgr::kBonusRunnerID)) {
  WalkerCore::SetUpNode(this, kTag);
}

// The clock holds a pointer to this object, so it must let go before the memory does.
Mimicryman::~Mimicryman() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

Mimicryman* Mimicryman::Create() { return CreateReusable<Mimicryman>("Mimicryman::Create fail"); }

void Mimicryman::SetData() {
  CleanAllEffect();  // nothing of a previous life that ended before its next step
  camp = WalkerCore::kOutsideCamp;
  walker.Reset(this);
  fleeTimer = kTimerOff;
  walker.bloodBar = nullptr;
  PlayAction(Action_Walk);
  MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
}

bool Mimicryman::OnHit(Affectable* other) {
  if (other == nullptr) return true;
  const int type = other->GetType();
  if (type == AffectableType_MoveEdge || type == AffectableType_Player) {
    walker.Wander(this);
    // Applied to the velocity Wander has just left, so a bounce during the flight keeps the faster
    // pace.
    if (fleeTimer != kTimerOff) walker.velocity = walker.velocity * setUp()->mimicrySpeedUp;
  }
  return true;
}

void Mimicryman::SetAffectable() {
  if (camp == kCamp) return;
  camp = kCamp;
  SetBodyMasks(this, kCamp, kContactMask, WalkerCore::kCollisionMask);
}

bool Mimicryman::Step(float dt) {
  if (IsLife() && MySingleton<MyBattleMgr>::GetInstance()->IsMonsterWin()) {
    SetWin();
    return false;
  }
  // A runner killed since its last step leaves the clock here, with its effects ended.
  if (!reusableEffects.StepWhileAlive(*this, dt)) return false;
  if (fleeTimer != kTimerOff) {
    fleeTimer -= dt;
    if (fleeTimer <= 0.0f) {
      SetFlee();
      return false;
    }
  }
  if (walker.paralyzeCount < 1) Move(walker.Walk(dt));
  return true;
}

void Mimicryman::DelBlood(const EffectPassInfo& info, int d) {
  // A negative amount passes this test and reaches TakeBlow, but does not start the flight.
  if (IsDead() || d == 0) return;
  if (d > 0 && fleeTimer == kTimerOff) {  // the first blow sends it fleeing
    walker.velocity = walker.velocity * setUp()->mimicrySpeedUp;
    fleeTimer = setUp()->mimicryFleeTime;
  }
  TakeBlow(info, d);
}

void Mimicryman::Stop() {
  Affectable::SetDead();
  walker.Stop(this);
}

void Mimicryman::SetDead(const SkillData* skill) {
  if (IsDead()) return;
  // Stopping first makes IsDead true, so a call that comes back here during the reports counts no
  // second kill. Bound effects stay for the next Step to end.
  Stop();
  MySingleton<MyBattleMgr>::GetInstance()->AddMonsterKilled(skill, walker.data->money);
  MySingleton<MyBattleMgr>::GetInstance()->GetTBox();
  PlayAction(Action_Die);
}

void Mimicryman::SetFlee() {
  if (IsDead()) return;
  Stop();
  // Step answers false after an escape, so no later step would end the effects.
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
  walker.role.Play(a, kActions, "Mimicryman");
}

void Mimicryman::FinishActionCallback() {
  switch (action) {
    case Action_Hit:
      PlayAction(Action_Walk);
      break;
    case Action_Die:
    case Action_Flee:
      walker.role.FinishDying(this);
      break;
    default:
      RoleTimeline::UnexpectedFinish(action, "Mimicryman");
      break;
  }
}
