// The inner frame of physics edges, 50 units outside the work area. A unit spawned above the field
// passes through its top side; the moment it separates from the frame it becomes a full member of
// the field (SetAffectable), and from then on the frame holds it inside. Not pooled; one per battle.
#pragma once

#include "Battle/Affectable.h"

class MoveEdge : public Affectable {
 public:
  static constexpr int kTag = 10005;
  static constexpr int kZOrder = 20002;
  static constexpr float kMargin = 50.0f;
  static constexpr int32_t kCamp = 129;
  static constexpr int32_t kContactMask = 512;
  static constexpr int32_t kCollisionMask = 256;

  /// A new frame holding one reference for its owner; error 1002 "MoveEdge::Create fail" and null.
  static MoveEdge* Create();
  /// An edge box of the work size + 100 in both directions, border 50, static, shared material.
  void AddPhysicsBody() override;
  /// Camp 129, body enabled.
  void SetData() override;
  /// Whether the contact stands: the other's bottom (y minus half width) is below the top side.
  bool OnHit(Affectable* other) override;
  /// A living unit that separates has entered the field: its SetAffectable.
  void OnHitFinish(Affectable* other) override;
  int GetType() const override { return AffectableType_MoveEdge; }
  /// Camp 0, body disabled.
  void SetDead() override;

  float GetEdgeY() const { return edgeY; }

 protected:
  MoveEdge();

 private:
  friend class ReusableNode;
  float edgeY;
};
