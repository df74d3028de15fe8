// An enemy unit of one monster kind, scaled in HP by the stage's level. Spawned above the field by
// the pools, it walks straight down, becomes a skill target once it has passed the top move edge,
// stops and strikes what it touches on the player's side every attack interval, takes elemental
// damage times its resistances, may drop element orbs when hit, and on death reports the kill and
// its money, plays "Die" and returns to its pool. It can be slowed, paralysed, blinded (it then
// wanders) and pushed. In the boss role its HP shows on the HUD's boss bar.
#pragma once

#include <cstdint>
#include <vector>

#include "Battle/ElementalAffectable.h"
#include "Battle/BoundEffects.h"
#include "Battle/WalkerCore.h"
#include "Mgr/Stepable.h"

class Bloodable;
struct MonsterData;

/// The role animations of the battle units, played by name.
enum ActionType : int32_t {
  Action_None = 0,
  Action_Start = 1,
  Action_Walk = 2,
  Action_Stand = 3,
  Action_Atk = 4,
  Action_Hit = 5,
  Action_Die = 6,
  Action_Cheer = 7,
  Action_Flee = 8,
};

class Monster : public ElementalAffectable, public Stepable {
 public:
  static constexpr int kTag = 10007;
  static constexpr float kTimerOff = -1024.0f;
  static constexpr int32_t kCamp = 336;
  static constexpr int32_t kContactMask = 14;

  /// A RangeMonster for a kind whose attack range exceeds 5, else a Monster, holding one reference
  /// for its pool; error 1002 "Monster::Create fail" and null.
  static Monster* Create(const MonsterData* data);
  ~Monster() override;

  bool Init() override { return walker.Init(this, "Monster::Init fial, Node init fail"); }
  void LoadResource() override;
  void AddPhysicsBody() override { walker.AddPhysicsBody(this); }
  void SetData() override;
  bool OnHit(Affectable* other) override;
  void OnHitFinish(Affectable* other) override;
  bool IsHitting(Affectable*) override { return attackTimer != kTimerOff; }
  int GetType() const override { return AffectableType_Monster; }
  /// A death without a killing skill (the dead line).
  void SetDead() override { SetDead(nullptr); }
  void BindReusableEffect(ReusableEffect* effect) override { reusableEffects.Bind(effect); }
  void SetAffectable() override;
  bool IsBoxShape() override { return true; }
  float GetHalfWidth() override;
  float GetHalfHeight() override;
  int MakeNormalDamage(Affectable* target) override;
  /// Kept inside the walk bounds; not while dead; not affected by paralysis.
  void Push(const engine::Vec2& delta) override { walker.Push(this, delta); }
  bool MulSpeedBuff(float factor) override { return walker.MulSpeedBuff(*this, factor); }
  bool AddParalyzeCount(int8_t delta) override { return walker.AddParalyzeCount(*this, delta); }
  bool AddBlindCount(int8_t delta) override;
  /// The node's move, then the HP bar and the draw order follow.
  void Move(const engine::Vec2& delta) override;
  using engine::Node::Move;

  virtual void SetPosition(float x, float y);
  virtual Affectable* GetFirstHit();
  /// Effects, paralysis, wandering, walking or striking; false takes it off the clock.
  bool Step(float dt) override;
  /// The battle is lost: it stops and cheers for the rest of the battle; no kill.
  virtual void SetWin();
  /// One blow on the first object it touches.
  virtual void SetAttack();
  /// Dies once: body off, bar gone, the kill (a boss's as a boss kill) reported, "Die".
  virtual void SetDead(const SkillData* skill);

  void SetLV(uint16_t lv) { walker.level = lv; }
  /// The boss role shows a full boss bar on the HUD.
  void SetRole(bool isBoss);
  /// Damage (positive) or a heal (negative) as dealt; nothing when dead or 0.
  void DelBlood(const EffectPassInfo& info, int d);
  void PlayAction(ActionType a);
  void FinishActionCallback();
  void CleanAllEffect() { reusableEffects.CleanAll(); }

  bool IsBoss() const { return boss; }
  const MonsterData* GetMonsterData() const { return walker.data; }
  int32_t GetBlood() const { return walker.blood; }
  int32_t GetMaxBlood() const { return walker.maxBlood; }
  ActionType GetAction() const { return action; }
  float GetAttackTimer() const { return attackTimer; }
  float GetSpeedBuff() const { return walker.speedBuff; }
  int8_t GetParalyzeCount() const { return walker.paralyzeCount; }
  int8_t GetBlindCount() const { return blindCount; }
  const engine::Vec2& GetVelocity() const { return walker.velocity; }
  Bloodable* GetBloodBar() const { return walker.bloodBar; }
  const ElementDropper& GetDropper() const { return walker.dropper; }
  size_t GetBoundEffectCount() const { return reusableEffects.Size(); }
  size_t GetHitCount() const { return hitList.size(); }
  const RoleTimeline& GetRole() const { return walker.role; }

 protected:
  explicit Monster(const MonsterData* data);
  /// Stops touching and striking (death and win).
  void StopFighting();
  /// Each element's blow times the kind's resistance to it.
  void GetElementDamage(DamageElement e, const EffectPassInfo& info, int damage) override;

  bool boss = false;
  WalkerCore walker;
  ActionType action = Action_None;
  int8_t blindCount = 0;
  float blindTimer = 0.0f;
  BoundEffects reusableEffects;
  std::vector<Affectable*> hitList;
  float attackTimer = kTimerOff;
  EffectPassInfo passInfo;

 private:
  friend class ReusableNode;
};
