// An enemy unit of one monster kind, scaled in HP by the stage's level. Spawned above the field by
// the pools, it walks straight down, becomes a skill target once it has passed the top move edge,
// stops and strikes what it touches on the player's side every attack interval, takes elemental
// damage times its resistances, may drop element orbs when hit, and on death reports the kill and
// its money, plays "Die" and returns to its pool. It can be slowed, paralysed, blinded (it then
// wanders) and pushed. In the boss role its HP shows on the HUD's boss bar.
#pragma once

#include <cstdint>
#include <vector>

#include "Battle/WalkerUnit.h"

class Bloodable;
struct MonsterData;

class Monster : public WalkerUnit {
 public:
  static constexpr int kTag = 10007;
  static constexpr int32_t kCamp = 336;
  static constexpr int32_t kContactMask = 14;

  /// A RangeMonster for a kind whose attack range exceeds 5, else a Monster, holding one reference
  /// for its pool; error 1002 "Monster::Create fail" and null.
  static Monster* Create(const MonsterData* data);
  ~Monster() override;

  bool Init() override { return walker.Init(this, "Monster::Init fial, Node init fail"); }
  void SetData() override;
  bool OnHit(Affectable* other) override;
  void OnHitFinish(Affectable* other) override;
  bool IsHitting(Affectable*) override { return attackTimer != kTimerOff; }
  int GetType() const override { return AffectableType_Monster; }
  void SetAffectable() override;
  bool AddBlindCount(int8_t delta) override;
  virtual Affectable* GetFirstHit();
  /// Effects, paralysis, wandering, walking or striking; false takes it off the clock.
  bool Step(float dt) override;
  /// The battle is lost: it stops and cheers for the rest of the battle; no kill.
  virtual void SetWin();
  /// One blow on the first object it touches.
  virtual void SetAttack();
  /// Dies once: body off, bar gone, the kill (a boss's as a boss kill) reported, "Die".
  void SetDead(const SkillData* skill) override;
  using WalkerUnit::SetDead;

  /// The boss role shows a full boss bar on the HUD.
  void SetRole(bool isBoss);
  void DelBlood(const EffectPassInfo& info, int d) override;
  void PlayAction(ActionType a) override;
  void FinishActionCallback() override;

  bool IsBoss() const { return boss; }
  const MonsterData* GetMonsterData() const { return walker.data; }
  float GetAttackTimer() const { return attackTimer; }
  int8_t GetParalyzeCount() const { return walker.paralyzeCount; }
  int8_t GetBlindCount() const { return blindCount; }
  Bloodable* GetBloodBar() const { return walker.bloodBar; }
  const ElementDropper& GetDropper() const { return walker.dropper; }
  size_t GetBoundEffectCount() const { return reusableEffects.Size(); }
  size_t GetHitCount() const { return hitList.size(); }
  const RoleTimeline& GetRole() const { return walker.role; }

 protected:
  explicit Monster(const MonsterData* data);
  /// Stops touching and striking (death and win).
  void StopFighting();

  bool boss = false;
  int8_t blindCount = 0;
  float blindTimer = 0.0f;
  std::vector<Affectable*> hitList;
  float attackTimer = kTimerOff;
  EffectPassInfo passInfo;

 private:
  friend class ReusableNode;
};
