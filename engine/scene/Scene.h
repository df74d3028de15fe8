// Root of a running tree; its size is the visible size of the view.
#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

class Scene : public Node {
 public:
  /// Scheduler priority of the automatic physics step: after the game's own updates.
  static constexpr int kPhysicsUpdatePriority = 1;

  static Scene* create();
  /// An autoreleased scene with a physics world of its own (zero gravity, automatic stepping on).
  static Scene* createWithPhysics();
  bool init() override;
  ~Scene() override;

  /// The scene's physics world, or null for a scene without one.
  PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }

  /// A scene with a physics world steps it once a frame while its automatic stepping is on.
  void onEnter() override;
  void update(float dt) override;

 protected:
  Scene();

 private:
  std::unique_ptr<PhysicsWorld> physicsWorld_;
};

/// A full-screen container for a scene's content.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 protected:
  Layer() = default;
};

}  // namespace engine
