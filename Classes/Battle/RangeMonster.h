// A monster that fights from a distance: a sensor box hanging below it (its AttackRange) reaches
// the kind's attack range further down and reports what it touches, and at every attack interval
// the monster shoots its kind's creation straight down at the first touched object, or strikes it
// directly when the kind has no creation. Its own body only collides with the player line.
#pragma once

#include "Battle/Monster.h"

class AttackRange;

class RangeMonster : public Monster {
 public:
  static constexpr int32_t kCamp = 272;
  static constexpr int32_t kContactMask = 10;
  static constexpr int32_t kRangeCategory = 64;
  static constexpr int32_t kRangeContact = 4;
  ~RangeMonster() override;

  /// Monster::Init (error 1002 "RangeMonster::Init fial, Node init fail"), then its range.
  bool Init() override;
  /// The range switched on first, then Monster::SetData.
  void SetData() override;
  /// One pooled copy of the kind's creation before the first shot.
  void PreloadItem() override;
  /// Contacts of its own body are accepted and ignored.
  bool OnHit(Affectable*) override { return true; }
  void OnHitFinish(Affectable*) override {}
  void SetAffectable() override;
  void SetWin() override;
  /// A shot of the kind's creation from its own position heading (0, -1), or a direct blow.
  void SetAttack() override;
  void SetDead(const SkillData* skill) override;
  using Monster::SetDead;

  /// What the range touches counts as touched by the monster.
  bool RangeOnHit(Affectable* other) { return Monster::OnHit(other); }
  void RangeOnHitFinish(Affectable* other) { Monster::OnHitFinish(other); }
  AttackRange* GetAttackRange() const { return attackRange; }

 protected:
  explicit RangeMonster(const MonsterData* data);

 private:
  friend class ReusableNode;
  void AddAttackRange();

  AttackRange* attackRange = nullptr;
};
