// The base of the units that walk the field as a monster kind, the monster and the bonus runner:
// what both answer alike from their WalkerCore (the body, the box shape of the kind's size, its
// attack, each element's blow times the kind's resistance, pushes, slowing, paralysis, following the
// node on a move) and the bound effects both carry. A blow's meaning (a hit, a flight, a death) is
// each unit's own DelBlood.
#pragma once

#include <cstdint>

#include "Battle/ActionType.h"
#include "Battle/BoundEffects.h"
#include "Battle/ElementalAffectable.h"
#include "Battle/WalkerCore.h"
#include "Mgr/Stepable.h"

struct MonsterData;

class WalkerUnit : public ElementalAffectable, public Stepable {
 public:
  static constexpr float kTimerOff = -1024.0f;

  /// The kind's role, its animations' ends going to FinishActionCallback; the drop table.
  void LoadResource() override;
  void AddPhysicsBody() override { walker.AddPhysicsBody(this); }
  /// A death without a killing skill (the dead line).
  void SetDead() override { SetDead(nullptr); }
  void BindReusableEffect(ReusableEffect* effect) override { reusableEffects.Bind(effect); }
  bool IsBoxShape() override { return true; }
  float GetHalfWidth() override;
  float GetHalfHeight() override;
  /// The kind's attack.
  int MakeNormalDamage(Affectable* target) override;
  /// Kept inside the walk bounds; not while dead; not affected by paralysis.
  void Push(const engine::Vec2& delta) override { walker.Push(this, delta); }
  bool MulSpeedBuff(float factor) override { return walker.MulSpeedBuff(*this, factor); }
  bool AddParalyzeCount(int8_t delta) override { return walker.AddParalyzeCount(*this, delta); }
  /// The node's move, then the HP bar and the draw order follow.
  void Move(const engine::Vec2& delta) override;
  using engine::Node::Move;

  virtual void SetPosition(float x, float y);
  /// Damage (positive) or a heal (negative) as dealt; nothing when dead or 0.
  virtual void DelBlood(const EffectPassInfo& info, int d) = 0;
  /// Dies once, killed by `skill` (null for none).
  virtual void SetDead(const SkillData* skill) = 0;
  virtual void PlayAction(ActionType a) = 0;
  virtual void FinishActionCallback() = 0;

  void SetLV(uint16_t lv) { walker.level = lv; }
  void CleanAllEffect() { reusableEffects.CleanAll(); }

  int32_t GetBlood() const { return walker.blood; }
  int32_t GetMaxBlood() const { return walker.maxBlood; }
  const engine::Vec2& GetVelocity() const { return walker.velocity; }
  float GetSpeedBuff() const { return walker.speedBuff; }
  ActionType GetAction() const { return action; }

 protected:
  explicit WalkerUnit(const MonsterData* kind) : walker(kind) {}
  /// Each element's blow times the kind's resistance to it.
  void GetElementDamage(DamageElement e, const EffectPassInfo& info, int damage) override;
  /// A blow or a heal of `d` on the HP, played: "Hit" for a blow that leaves it alive, the death by
  /// the blow's skill for a fatal one.
  void TakeBlow(const EffectPassInfo& info, int d);

  WalkerCore walker;
  ActionType action = Action_None;
  BoundEffects reusableEffects;
};
