// The physics world of one scene over Chipmunk2D: bodies of the scene's nodes, contacts delivered
// to the contact listeners through the event dispatcher, stepped by hand or by the scene.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/physics/PhysicsStepper.h"

struct cpSpace;

namespace engine {

class Node;
class PhysicsBody;
class PhysicsContact;
class PhysicsShape;
class Scene;

/// Every contact callback runs inside `step`. What callbacks change (masks, enabling, removing or
/// adding bodies) takes effect once the running step has finished. A body that leaves, or is
/// disabled, outside a step has its separations delivered at the start of the next step.
class PhysicsWorld : public PhysicsStepper {
 public:
  /// Name of the dispatcher event that carries a PhysicsContact to the contact listeners.
  static constexpr const char* kContactEvent = "engine.PhysicsContact";

  /// A world of `scene` (not owned: the scene owns the world), with zero gravity and automatic
  /// stepping on. Bodies work in the scene's space until another root is set.
  explicit PhysicsWorld(Scene* scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void setGravity(const Vec2& gravity);
  Vec2 getGravity() const { return gravity_; }
  /// When on, the scene steps the world once a frame; when off, only `step` does.
  void setAutoStep(bool autoStep) { autoStep_ = autoStep; }
  bool isAutoStep() const { return autoStep_; }
  /// The node whose space body positions are taken in (a node of the scene; null: the scene).
  void setRootNode(Node* root);
  Node* getRootNode() const;

  /// One step of dt seconds: body positions from their nodes, pending separations, contacts,
  /// collisions, then dynamic bodies' positions back to their nodes. A dt of 0 or below, or not
  /// finite, does nothing, as does a step asked for inside a step. A node whose place is not finite
  /// leaves its body where it was (a warning, tag "Physics").
  void step(float dt) override;
  /// Inside a step (contact callbacks run here).
  bool isLocked() const { return locked_; }

  /// Bodies attached, enabled or not.
  const std::vector<PhysicsBody*>& getBodies() const { return bodies_; }
  Scene* getScene() const { return scene_; }

  /// Joins `body`, attached to a node under this world's scene; nothing when it is in already.
  void addBody(PhysicsBody* body);
  /// Takes `body` out, delivering its separations; nothing when it is not in.
  void removeBody(PhysicsBody* body);

  /// Scene-space corners of every active shape's outline: four points for a box, four for each
  /// side of an edge box.
  void forEachOutline(const std::function<void(const PhysicsBody&, const std::vector<Vec2>&)>& visit) const;

 private:
  friend class PhysicsBody;
  friend class PhysicsShape;
  friend struct PhysicsWorldCallbacks;
  struct Impl;

  /// Changes asked for inside a step, applied once it has finished.
  void deferMasks(PhysicsShape* shape);
  void deferUpdate(PhysicsBody* body);
  /// Puts the body's shapes in the space or takes them out, as its state asks (now, or after the
  /// running step).
  void updateMembership(PhysicsBody* body);
  void applyPending();
  void applyMembership(PhysicsBody* body);
  /// Places the body where its node is, at the node's scale.
  void syncBody(PhysicsBody* body);
  /// Places every body in the space from its node and moves it by its speed over `dt`.
  void syncFromNodes(float dt);
  /// Moves dynamic bodies out of the overlaps the step found, then their nodes to them.
  void writeBackToNodes(float dt);
  /// Delivers a contact to the listeners; a separation outside a step waits for the next one.
  void dispatch(PhysicsContact& contact);

  std::unique_ptr<Impl> impl_;
  Scene* scene_;
  cpSpace* space_ = nullptr;
  std::vector<PhysicsBody*> bodies_;
  Vec2 gravity_;
  bool autoStep_ = true;
  bool locked_ = false;
};

}  // namespace engine
