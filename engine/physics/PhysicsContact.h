// One contact between two shapes, as the contact listeners see it.
#pragma once

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

class PhysicsShape;

class PhysicsContact {
 public:
  enum class EventCode { Begin, Separate };

  PhysicsContact(EventCode code, PhysicsShape* a, PhysicsShape* b);

  EventCode getEventCode() const { return code_; }
  PhysicsShape* getShapeA() const { return a_; }
  PhysicsShape* getShapeB() const { return b_; }
  /// Nodes of the two bodies; null for a body whose node has already gone.
  Node* getNodeA() const;
  Node* getNodeB() const;

  /// For a begin: whether every listener so far kept the contact.
  bool isKept() const { return kept_; }
  void refuse() { kept_ = false; }

 private:
  EventCode code_;
  PhysicsShape* a_;
  PhysicsShape* b_;
  // The bodies stay alive while their contact is delivered.
  RefPtr<PhysicsBody> bodyA_;
  RefPtr<PhysicsBody> bodyB_;
  bool kept_ = true;
};

}  // namespace engine
