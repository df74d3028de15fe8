/*
 * Gives battle objects their common life cycle and a default for each operation. Init prepares the
 * node once, and each SetUse with a parent then draws a new serial and calls SetData, where the
 * subclass sets its values for that use. Most defaults report themselves through Unsupported and
 * return false or zero, while the contact and target hooks are quiet. A camp of 0 marks the object
 * as dead.
 */
#include "Battle/Affectable.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

namespace {
uint32_t NextSerial() {
  static uint32_t counter = 0;
  // Skips 0 when the counter wraps, since 0 means not yet placed: after 4294967295 comes 1.
  if (++counter == 0) ++counter;
  return counter;
}
}  // namespace

void Affectable::Unsupported(const char* text) {
  MySingleton<MyDebug>::GetInstance()->Error(RESULT_NOT_OVERRIDDEN, "%s", text);
}

// Calls virtual hooks, so it must run on a fully constructed object and not from a base
// constructor. Resources are loaded before the body is added.
bool Affectable::Init() {
  if (!ReusableNode::init()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_CREATE_FAIL, "Affectable::Init fial, Node init fail");
    return false;
  }
  LoadResource();
  AddPhysicsBody();
  return true;
}

bool Affectable::SetUse(engine::Node* parent) {
  if (!ReusableNode::SetUse(parent)) return false;
  // A null parent gets no new serial and no reset, so the last life's serial stays readable until
  // the next placement.
  if (parent) {
    serial = NextSerial();
    SetData();
  }
  return true;
}

// Contacts are accepted unless a subclass refuses them.
bool Affectable::OnHit(Affectable*) { return true; }
void Affectable::OnHitFinish(Affectable*) {}

bool Affectable::IsHitting(Affectable*) {
  Unsupported("Affectable::IsHitting unsupport");
  return false;
}

// Changes only the camp; a subclass with a physics body must switch it off itself, as AttackRange
// does.
void Affectable::SetDead() { camp = 0; }

void Affectable::BindReusableEffect(ReusableEffect*) { Unsupported("Affectable::BindReusableEffect unsupport"); }
void Affectable::SetAffectable() { Unsupported("Affectable::SetAffectable unsupport"); }
void Affectable::SetAttackTarget(Affectable*) {}

bool Affectable::IsBoxShape() {
  Unsupported("EffectableItem::IsBoxShape unsupport");
  return false;
}
float Affectable::GetHalfWidth() {
  Unsupported("EffectableItem::GetHalfWidth unsupport");
  return 0.0f;
}
float Affectable::GetHalfHeight() {
  Unsupported("EffectableItem::GetHalfHeight unsupport");
  return 0.0f;
}
float Affectable::GetRadius() {
  Unsupported("EffectableItem::GetRadius unsupport");
  return 0.0f;
}

// A kind that does not override GetHalfWidth gets an error report here and its plain y as the
// answer.
float Affectable::GetBottomY() { return getPositionY() - GetHalfWidth(); }

int Affectable::MakeNormalDamage(Affectable*) {
  Unsupported("Affectable::MakeNormalDamage unsupport");
  return 0;
}
int Affectable::MakeFireDamage(Affectable*) {
  Unsupported("Affectable::MakeFireDamage unsupport");
  return 0;
}
int Affectable::MakeWaterDamage(Affectable*) {
  Unsupported("Affectable::MakeWaterDamage unsupport");
  return 0;
}
int Affectable::MakeWindDamage(Affectable*) {
  Unsupported("Affectable::MakeWindDamage unsupport");
  return 0;
}
int Affectable::MakeDarkDamage(Affectable*) {
  Unsupported("Affectable::MakeDarkDamage unsupport");
  return 0;
}

void Affectable::GetNormalDamage(const EffectPassInfo&, int) { Unsupported("Affectable::GetNormalDamage unsupport"); }
void Affectable::GetFireDamage(const EffectPassInfo&, int) { Unsupported("Affectable::GetFireDamage unsupport"); }
void Affectable::GetWaterDamage(const EffectPassInfo&, int) { Unsupported("Affectable::GetWaterDamage unsupport"); }
void Affectable::GetWindDamage(const EffectPassInfo&, int) { Unsupported("Affectable::GetWindDamage unsupport"); }
void Affectable::GetDarkDamage(const EffectPassInfo&, int) { Unsupported("Affectable::GetDarkDamage unsupport"); }

void Affectable::Push(const engine::Vec2&) { Unsupported("Affectable::Push unsupport"); }

bool Affectable::MulSpeedBuff(float) {
  Unsupported("Affectable::MulSpeedBuff unsupport");
  return false;
}
bool Affectable::AddParalyzeCount(int8_t) {
  Unsupported("Affectable::AddParalyzeCount unsupport");
  return false;
}
bool Affectable::AddBlindCount(int8_t) {
  Unsupported("Affectable::AddBlindCount unsupport");
  return false;
}
