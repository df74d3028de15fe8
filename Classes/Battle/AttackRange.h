// The sensor of a ranged monster: a box hanging on its monster that reports every contact to it.
// Created once with its monster and kept as the monster's child; in no pool and never a target.
#pragma once

#include "Battle/Affectable.h"

class RangeMonster;

class AttackRange : public Affectable {
 public:
  static constexpr int kTag = 10008;
  static constexpr int kZOrder = 28001;

  /// A new range holding one reference for its monster; error 1002 "AttackRange::Create fail".
  static AttackRange* Create();
  /// A dynamic box of the size with the shared material and the three masks.
  void AddPhysicsBody(const engine::Size& size, int category, int contact, int collision);
  using Affectable::AddPhysicsBody;
  /// Placed anywhere but on its monster: error 1004 "AttackRange::SetUse unsupport Node*", false.
  bool SetUse(engine::Node* parent) override;
  /// Hangs on its monster.
  bool SetUse(RangeMonster* monster);
  /// Camp from the body's category; body enabled.
  void SetData() override;
  bool OnHit(Affectable* other) override;
  void OnHitFinish(Affectable* other) override;
  int GetType() const override { return AffectableType_AttackRange; }
  /// Camp 0, body disabled; it stays on its monster.
  void SetDead() override;

  RangeMonster* GetOwner() const { return owner; }

 protected:
  AttackRange();

 private:
  friend class ReusableNode;
  RangeMonster* owner = nullptr;
};
