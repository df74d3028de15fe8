// A flying creation: launched from a position in a direction by a skill (or a ranged monster's
// shot), it flies straight at its row's speed, runs its touch chain on every unit its body
// touches, and dies after its number of touches or at the end of its lifetime. Every damage and
// state question asked of it is passed to the unit that created it.
#pragma once

#include <cstdint>

#include "Battle/Affectable.h"
#include "Battle/BoundEffects.h"
#include "Battle/Monster.h"
#include "Battle/RoleTimeline.h"
#include "Mgr/Stepable.h"

struct CreationData;
class Effect;

class Projectile : public Affectable, public Stepable {
 public:
  static constexpr int kTag = 10010;
  static constexpr int kZOrder = 28002;
  static constexpr float kUnlimitedTime = -1024.0f;
  static constexpr int32_t kUnlimitedHits = -1024;
  /// The bit of the row's camp that puts it on the unit layer.
  static constexpr int32_t kUnitLayerBit = 32;

  /// A new projectile holding one reference for its pool; error 1002 "Projectile::Create fail".
  static Projectile* Create(const CreationData* data);
  ~Projectile() override;

  void LoadResource() override;
  void AddPhysicsBody() override;
  void SetData() override;
  void PreloadItem() override;
  /// The touch chain on `other`, then one touch less. Always accepted.
  bool OnHit(Affectable* other) override;
  int GetType() const override { return AffectableType_Projectile; }
  void SetDead() override;
  void BindReusableEffect(ReusableEffect* effect) override { reusableEffects.Bind(effect); }
  bool IsBoxShape() override { return true; }
  float GetHalfWidth() override;
  float GetHalfHeight() override;
  int MakeNormalDamage(Affectable* target) override;
  int MakeFireDamage(Affectable* target) override;
  int MakeWaterDamage(Affectable* target) override;
  int MakeWindDamage(Affectable* target) override;
  int MakeDarkDamage(Affectable* target) override;
  void GetNormalDamage(const EffectPassInfo& info, int damage) override;
  void GetFireDamage(const EffectPassInfo& info, int damage) override;
  void GetWaterDamage(const EffectPassInfo& info, int damage) override;
  void GetWindDamage(const EffectPassInfo& info, int damage) override;
  void GetDarkDamage(const EffectPassInfo& info, int damage) override;
  bool MulSpeedBuff(float rate) override;
  bool AddParalyzeCount(int8_t n) override;
  bool AddBlindCount(int8_t n) override;

  bool Step(float dt) override;
  void SetCreater(Affectable* unit) { creater = unit; }
  void SetSkill(const SkillData* skill) { passInfo.skill = skill; }
  /// The rotation and velocity of `dir`; nothing for a row of speed 0.
  void SetDirection(const engine::Vec2& dir);
  void PlayAction(ActionType a);
  void FinishActionCallback();
  void CleanAllEffect() { reusableEffects.CleanAll(); }

  /// Degrees for the clockwise node rotation with 0 pointing up; 0 for the zero vector.
  static float AngleOf(const engine::Vec2& v);

  const CreationData* GetCreationData() const { return creationData; }
  Affectable* GetCreater() const { return creater; }
  float GetLifeTime() const { return lifeTime; }
  int32_t GetHitCount() const { return hitCount; }
  const engine::Vec2& GetVelocity() const { return velocity; }
  Effect* GetTouchEffect() const { return touchEffect; }
  ActionType GetAction() const { return curAction; }

 protected:
  explicit Projectile(const CreationData* data);

 private:
  friend class ReusableNode;
  /// The creator, or null after warning 1011.
  Affectable* Creator() const;
  int16_t Speed() const;

  const CreationData* creationData;
  RoleTimeline role;
  ActionType curAction = Action_None;
  BoundEffects reusableEffects;
  Effect* touchEffect = nullptr;
  Affectable* creater = nullptr;
  float lifeTime = kUnlimitedTime;
  int32_t hitCount = kUnlimitedHits;
  engine::Vec2 velocity;
  EffectPassInfo passInfo;
};
