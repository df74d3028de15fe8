// A flying creation: launched from a position in a direction by a skill (or a ranged monster's
// shot), it flies straight at its row's speed, runs its touch chain on every unit its body
// touches, and dies after its number of touches or at the end of its lifetime. Every damage and
// state question asked of it is passed to the unit that created it.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Battle/CreationUnit.h"

struct CreationData;
class Effect;

class Projectile : public CreationUnit {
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
  void SetData() override;
  /// The touch chain on `other`, then one touch less. Always accepted.
  bool OnHit(Affectable* other) override;
  int GetType() const override { return AffectableType_Projectile; }
  void SetDead() override;
  bool MulSpeedBuff(float rate) override;
  bool AddParalyzeCount(int8_t n) override;
  bool AddBlindCount(int8_t n) override;

  bool Step(float dt) override;
  /// The rotation and velocity of `dir`; nothing for a row of speed 0.
  void SetDirection(const engine::Vec2& dir);
  void PlayAction(ActionType a);
  void FinishActionCallback();

  /// Degrees for the clockwise node rotation with 0 pointing up; 0 for the zero vector.
  static float AngleOf(const engine::Vec2& v);

  int32_t GetHitCount() const { return hitCount; }
  const engine::Vec2& GetVelocity() const { return velocity; }
  Effect* GetTouchEffect() const { return touchEffect; }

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

  Effect* touchEffect = nullptr;
  int32_t hitCount = kUnlimitedHits;
  engine::Vec2 velocity;
};
