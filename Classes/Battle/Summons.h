// An ally a skill calls onto the field from one creation row: it stands where the skill put it,
// runs its own chains (passive ones at once, one when it deals damage, one when it is hurt), takes
// blows until its HP or its lifetime runs out, then plays "Die" and returns to its pool. It deals
// damage with its creator's attack values. A Projector turns toward the target it attacks, with
// back-facing animations ("B_") for targets above it.
#pragma once

#include <cstdint>

#include "Battle/CreationUnit.h"

struct CreationData;
class Effect;

class Summons : public CreationUnit {
 public:
  static constexpr int kTag = 10009;
  static constexpr int kZOrder = 28000;
  static constexpr int32_t kUnlimitedBlood = -1024;

  /// A Projector for creation type 3, else a Summons, holding one reference for its pool; error
  /// 1002 "Summons::Create fail" and null.
  static Summons* Create(const CreationData* data);
  ~Summons() override;

  void LoadResource() override;
  void SetData() override;
  int GetType() const override { return AffectableType_Summons; }
  void SetDead() override;
  bool MulSpeedBuff(float) override { return false; }
  bool AddParalyzeCount(int8_t) override { return false; }
  bool AddBlindCount(int8_t) override { return false; }
  void Move(const engine::Vec2& delta) override;
  using engine::Node::Move;

  virtual void SetPosition(float x, float y);
  bool Step(float dt) override;
  virtual void FinishActionCallback();
  virtual void PlayAction(ActionType a);

  /// A blow; -1024 HP means blows never lower it; a negative damage raises it.
  void DelBlood(int damage);
  /// The attack chain with `target`; nothing without a chain or a target.
  void TriggerAttackEffect(Affectable* target);
  void TriggerHurtEffect(Affectable* attacker);

  int32_t GetBlood() const { return blood; }
  Effect* GetAttackEffect() const { return attackEffect; }
  Effect* GetHurtEffect() const { return hurtEffect; }
  const RoleTimeline& GetRole() const { return creation.role; }

 protected:
  explicit Summons(const CreationData* data);
  void TakeDamage(const EffectPassInfo& info, int damage);
  int MakeElementDamage(DamageElement e, Affectable* target) override { return CreatorDamage(kMakeDamage[e], target); }
  /// Every element alike.
  void GetElementDamage(DamageElement, const EffectPassInfo& info, int d) override { TakeDamage(info, d); }
  /// The creator's damage, asked with no target; 0 with warning 1011 without a creator.
  int CreatorDamage(int (Affectable::*make)(Affectable*), Affectable* target);

  Effect* attackEffect = nullptr;
  Effect* hurtEffect = nullptr;
  int32_t blood = kUnlimitedBlood;

 private:
  friend class ReusableNode;
};

class Projector : public Summons {
 public:
  /// Faces the target (front when the target stands below), then attacks.
  void SetAttackTarget(Affectable* target) override;
  void PlayAction(ActionType a) override;
  bool IsFaceFront() const { return faceFront; }

 protected:
  explicit Projector(const CreationData* data) : Summons(data) {}

 private:
  friend class ReusableNode;
  bool faceFront = true;
};
