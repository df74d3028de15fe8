/*
 * Moves a launched body along a fixed velocity and plays its touch chain on what it meets. SetData
 * prepares each life and puts it on the clock, SetDirection supplies the velocity, and Step moves
 * it until its touches or lifetime run out. SetDead only starts the dying animation;
 * FinishActionCallback ends the life when that animation finishes. Damage and state questions go
 * through AskCreator to the creator.
 */
#include "Battle/Projectile.h"

#include <cmath>

#include "Battle/BattleBody.h"
#include "Data/CreationData.h"
#include "Effect/Effect.h"
#include "Mgr/MyItemMgr.h"
#include "Mgr/MyTimeMgr.h"

// type_identity_t keeps the arguments out of template deduction, so their types come from the
// member pointer alone and the values passed convert to them.
template <class R, class... Args>
R Projectile::AskCreator(R (Affectable::*ask)(Args...), std::type_identity_t<Args>... args) const {
  Affectable* c = creation.Creator("Projectile", "");
  if (c == nullptr) return R();
  return (c->*ask)(args...);
}

Projectile::Projectile(const CreationData* data) : CreationUnit(data) { creation.SetUpNode(this, kTag, kZOrder); }

Projectile::~Projectile() { MySingleton<MyTimeMgr>::GetInstance()->UnregistTimeUpdate(this); }

Projectile* Projectile::Create(const CreationData* data) {
  if (data == nullptr) return nullptr;
  return CreateReusable<Projectile>("Projectile::Create fail", data);
}

void Projectile::LoadResource() {
  creation.LoadResource(this, [this] { FinishActionCallback(); });
}

int16_t Projectile::Speed() const { return static_cast<int16_t>(creation.data->speed); }

void Projectile::SetData() {
  CleanAllEffect();  // nothing of a previous life that ended before its next step
  camp = creation.data->SkillRes_I;
  hitCount = creation.data->collideCount;
  creation.Reset(this, "Projectile", {{EFFECT_TRIGGER_TOUCH, "touch", &touchEffect}});
  PlayAction(Action_Start);
  MySingleton<MyTimeMgr>::GetInstance()->RegistTimeUpdate(this);
}

float Projectile::AngleOf(const engine::Vec2& v) {
  if (v.x == 0.0f && v.y == 0.0f) return 0.0f;
  // Turns the counterclockwise angle from the x axis into a clockwise one from up: (0, 1) gives 0,
  // (1, 0) gives 90 and (0, -1) gives 180.
  return 90.0f - std::atan2(v.y, v.x) * 57.29578f;
}

void Projectile::SetDirection(const engine::Vec2& dir) {
  const int16_t speed = Speed();
  if (speed == 0) return;
  setRotation(AngleOf(dir));
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // Only the heading of dir counts, not its length: (3, 4) at speed 100 is scaled by 20 to (60,
  // 80). A zero or non-finite length gives no velocity, which avoids a division by zero.
  velocity = length > 0.0f && std::isfinite(length) ? dir * (static_cast<float>(speed) / length) : engine::Vec2();
}

bool Projectile::OnHit(Affectable* other) {
  if (IsDead()) return true;
  // Linked before the count goes down, because SetDead clears touchEffect and the last permitted
  // touch must still play its chain.
  if (touchEffect && other) {
    creation.passInfo.target = other;
    MySingleton<MyItemMgr>::GetInstance()->LinkEffect(touchEffect, creation.passInfo);
  }
  if (hitCount != kUnlimitedHits) {
    --hitCount;
    // A count of 2 allows two touches; a row count of 0 still allows one, since the test follows
    // the decrement.
    if (hitCount <= 0) SetDead();
  }
  return true;
}

bool Projectile::Step(float dt) {
  if (!reusableEffects.StepWhileAlive(*this, dt)) return false;
  if (creation.Outlived(dt)) {
    SetDead();
    CleanAllEffect();
    return false;
  }
  if (Speed() != 0) Move(velocity * dt);
  return true;
}

void Projectile::SetDead() {
  if (IsDead()) return;
  Affectable::SetDead();
  // The body goes off at once, while the node stays for the Die animation.
  EnableBody(this, false);
  touchEffect = nullptr;
  PlayAction(Action_Die);
}

bool Projectile::MulSpeedBuff(float rate) { return AskCreator(&Affectable::MulSpeedBuff, rate); }
bool Projectile::AddParalyzeCount(int8_t n) { return AskCreator(&Affectable::AddParalyzeCount, n); }
bool Projectile::AddBlindCount(int8_t n) { return AskCreator(&Affectable::AddBlindCount, n); }

void Projectile::PlayAction(ActionType a) {
  static constexpr RoleAction kActions[] = {
      {Action_Start, "Start", false}, {Action_Walk, "Walk", true}, {Action_Die, "Die", false}};
  curAction = a;
  creation.role.Play(a, kActions, "Projectile");
}

void Projectile::FinishActionCallback() {
  switch (curAction) {
    // Start leads into the looping Walk, so only Start and Die are expected to finish.
    case Action_Start:
      PlayAction(Action_Walk);
      break;
    case Action_Die:
      creation.role.FinishDying(this);
      break;
    default:
      RoleTimeline::UnexpectedFinish(curAction, "Projectile");
      break;
  }
}
