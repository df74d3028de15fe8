// A small destructible obstacle: an invisible 32 by 32 static box that any blow destroys and that
// stands up again 2 seconds later. It deals 1 point of damage, can be pushed, and loses its body
// while it is slowed, paralysed or blinded.
#pragma once

#include <cstdint>
#include <list>

#include "Battle/ElementalAffectable.h"
#include "Mgr/Stepable.h"

class Wood : public ElementalAffectable, public Stepable {
 public:
  static constexpr int kTag = 10007;
  static constexpr int kZOrder = 28000;
  static constexpr float kHalfSize = 16.0f;
  static constexpr float kReviveTime = 2.0f;
  /// reviveTimer while the obstacle stands.
  static constexpr float kStanding = -1024.0f;
  static constexpr int32_t kCamp = 336;
  static constexpr int32_t kContactMask = 14;
  static constexpr int32_t kCollisionMask = 128;

  /// A new obstacle holding one reference for its owner; error 1002 "Wood::Create fail" and null.
  static Wood* Create();
  ~Wood() override;

  /// Places it (Affectable::SetUse) and, on the field, puts it on the frame clock.
  bool SetUse(engine::Node* parent) override;
  /// A static 32 by 32 box of the default material, category 336, contact test 14, collision 128.
  void AddPhysicsBody() override;
  /// Stands up: camp 336, counts 0, no slow, body enabled.
  void SetData() override;
  int GetType() const override { return AffectableType_Wood; }
  /// Only while standing: camp 0, 2 s until it stands again, body disabled, bound effects ended.
  void SetDead() override;
  void BindReusableEffect(ReusableEffect* effect) override;
  bool IsBoxShape() override { return true; }
  float GetHalfWidth() override { return kHalfSize; }
  float GetHalfHeight() override { return kHalfSize; }
  float GetRadius() override { return kHalfSize; }
  void Push(const engine::Vec2& delta) override;
  /// The body is on only while the obstacle stands, the product of the slow factors is at least 1
  /// and neither count is 1 or more: an effect ending on a destroyed obstacle, or one hold ending
  /// while another lasts, does not bring the body back.
  bool MulSpeedBuff(float rate) override;
  bool AddParalyzeCount(int8_t n) override;
  bool AddBlindCount(int8_t n) override;

  /// Destroyed: counts down to standing up. Standing: steps the bound effects, dropping those that
  /// end. Always stays on the clock.
  bool Step(float dt) override;

  bool IsStanding() const { return reviveTimer == kStanding; }
  float GetReviveTimer() const { return reviveTimer; }
  float GetSpeedRate() const { return speedRate; }
  int8_t GetParalyzeCount() const { return paralyzeCount; }
  int8_t GetBlindCount() const { return blindCount; }
  size_t GetBoundEffectCount() const { return reusableEffects.size(); }
  bool IsBodyEnabled() const;

 protected:
  Wood();

 private:
  friend class ReusableNode;
  /// 1 in every element.
  int MakeElementDamage(DamageElement, Affectable*) override { return 1; }
  /// Any blow destroys it, whatever the element and the amount.
  void GetElementDamage(DamageElement, const EffectPassInfo&, int) override { SetDead(); }
  /// The body as the standing state, the slow and both counts decide.
  void UpdateBody();
  void SetBodyEnabled(bool on);

  std::list<ReusableEffect*> reusableEffects;
  int8_t paralyzeCount = 0;
  int8_t blindCount = 0;
  float reviveTimer = kStanding;
  float speedRate = 1.0f;
};
