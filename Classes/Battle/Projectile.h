// A flying creation: launched from a position in a direction by a skill (or a ranged monster's
// shot), it flies straight at its row's speed, runs its touch chain on every unit its body
// touches, and dies after its number of touches or at the end of its lifetime. Every damage and
// state question asked of it is passed to the unit that created it.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Battle/ElementalAffectable.h"
#include "Battle/BoundEffects.h"
#include "Battle/CreationCore.h"
#include "Battle/Monster.h"
#include "Mgr/Stepable.h"

struct CreationData;
class Effect;

class Projectile : public ElementalAffectable, public Stepable {
 public:
  static constexpr int kTag = 10010;
  static constexpr int kZOrder = 28002;
  static constexpr int32_t kUnlimitedHits = -1024;
  /// The bit of the row's camp that puts it on the unit layer.
  static constexpr int32_t kUnitLayerBit = 32;

  /// A new projectile holding one reference for its pool; error 1002 "Projectile::Create fail".
  static Projectile* Create(const CreationData* data);
  ~Projectile() override;

  void LoadResource() override;
  void AddPhysicsBody() override { creation.AddPhysicsBody(this); }
  void SetData() override;
  void PreloadItem() override { creation.PreloadItem(); }
  /// The touch chain on `other`, then one touch less. Always accepted.
  bool OnHit(Affectable* other) override;
  int GetType() const override { return AffectableType_Projectile; }
  void SetDead() override;
  void BindReusableEffect(ReusableEffect* effect) override { reusableEffects.Bind(effect); }
  bool IsBoxShape() override { return true; }
  float GetHalfWidth() override;
  float GetHalfHeight() override;
  bool MulSpeedBuff(float rate) override;
  bool AddParalyzeCount(int8_t n) override;
  bool AddBlindCount(int8_t n) override;

  bool Step(float dt) override;
  void SetCreater(Affectable* unit) { creation.creater = unit; }
  void SetSkill(const SkillData* skill) { creation.passInfo.skill = skill; }
  /// The rotation and velocity of `dir`; nothing for a row of speed 0.
  void SetDirection(const engine::Vec2& dir);
  void PlayAction(ActionType a);
  void FinishActionCallback();
  void CleanAllEffect() { reusableEffects.CleanAll(); }

  /// Degrees for the clockwise node rotation with 0 pointing up; 0 for the zero vector.
  static float AngleOf(const engine::Vec2& v);

  const CreationData* GetCreationData() const { return creation.data; }
  Affectable* GetCreater() const { return creation.creater; }
  float GetLifeTime() const { return creation.lifeTime; }
  int32_t GetHitCount() const { return hitCount; }
  const engine::Vec2& GetVelocity() const { return velocity; }
  Effect* GetTouchEffect() const { return touchEffect; }
  ActionType GetAction() const { return curAction; }

 protected:
  explicit Projectile(const CreationData* data);
  int MakeElementDamage(DamageElement e, Affectable* target) override { return AskCreator(kMakeDamage[e], target); }
  void GetElementDamage(DamageElement e, const EffectPassInfo& info, int d) override {
    AskCreator(kGetDamage[e], info, d);
  }

 private:
  friend class ReusableNode;
  /// The creator's answer to `ask`: 0, false or nothing after warning 1011 when there is none.
  template <class R, class... Args>
  R AskCreator(R (Affectable::*ask)(Args...), std::type_identity_t<Args>... args) const;
  int16_t Speed() const;

  CreationCore creation;
  ActionType curAction = Action_None;
  BoundEffects reusableEffects;
  Effect* touchEffect = nullptr;
  int32_t hitCount = kUnlimitedHits;
  engine::Vec2 velocity;
};
