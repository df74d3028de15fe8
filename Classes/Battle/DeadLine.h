// The outer frame of physics edges, 175 units outside the work area: whatever reaches it dies
// without a killing skill (in practice creations that leave the field). Not pooled; one per battle.
#pragma once

#include "Battle/Affectable.h"

class DeadLine : public Affectable {
 public:
  static constexpr int kTag = 10004;
  static constexpr int kZOrder = 20001;
  static constexpr float kMargin = 175.0f;
  static constexpr int32_t kCamp = 2;
  static constexpr int32_t kContactMask = 60;

  /// A new frame holding one reference for its owner; error 1002 "DeadLine::Create fail" and null.
  static DeadLine* Create();
  /// An edge box of the work size + 350 in both directions, border 50, static, shared material.
  void AddPhysicsBody() override;
  /// Camp 2, body enabled.
  void SetData() override;
  /// The other side dies (its SetDead without a skill); the contact is refused.
  bool OnHit(Affectable* other) override;
  int GetType() const override { return AffectableType_DeadLine; }

 protected:
  DeadLine();

 private:
  friend class ReusableNode;
};
