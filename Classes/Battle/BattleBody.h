// What the battle objects share about their physics bodies: the two materials and switching a
// node's body on and off.
#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Node.h"

/// The material of the player line, the field edges and the attack ranges.
inline constexpr engine::PhysicsMaterial kSharedMaterial{10000.0f, 0.0f, 0.0f};

/// Switches the node's body; nothing for a node without one.
inline void EnableBody(engine::Node* node, bool on) {
  if (engine::PhysicsBody* body = node->getPhysicsBody()) body->setEnabled(on);
}

/// The node's body with its three masks; nothing for a node without one.
inline void SetBodyMasks(engine::Node* node, int category, int contact, int collision) {
  if (engine::PhysicsBody* body = node->getPhysicsBody()) {
    body->setCategoryBitmask(category);
    body->setContactTestBitmask(contact);
    body->setCollisionBitmask(collision);
  }
}

/// The body with gravity and rotation off, dynamic or not, the three masks set.
inline engine::PhysicsBody* SetUpBattleBody(engine::PhysicsBody* body, bool dynamic, int category, int contact,
                                            int collision) {
  body->setDynamic(dynamic);
  body->setGravityEnable(false);
  body->setRotationEnable(false);
  body->setCategoryBitmask(category);
  body->setContactTestBitmask(contact);
  body->setCollisionBitmask(collision);
  return body;
}

/// A box body with gravity and rotation off, the three masks set.
inline engine::PhysicsBody* MakeBattleBox(const engine::Size& size, const engine::PhysicsMaterial& material, bool dynamic,
                                          int category, int contact, int collision) {
  return SetUpBattleBody(engine::PhysicsBody::createBox(size, material), dynamic, category, contact, collision);
}

/// A static edge box of the shared material around the work area, `margin` beyond it on every side.
inline engine::PhysicsBody* MakeWorkFrame(const engine::Size& work, float margin, float border, int category,
                                          int contact, int collision) {
  return SetUpBattleBody(
      engine::PhysicsBody::createEdgeBox({work.width + 2 * margin, work.height + 2 * margin}, kSharedMaterial, border),
      false, category, contact, collision);
}
