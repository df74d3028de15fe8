// A rigid body attached to a scene node: a box, or an edge box of four side shapes.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

struct cpBody;

namespace engine {

class Node;
class PhysicsWorld;

/// The body follows its node: before each step the world takes the body's position from the node's
/// transform in the world's root space (parents and scale included; shape sizes are in the node's
/// unscaled units), and after it writes a dynamic body's resolved position back to the node.
/// Rotation is never simulated and gravity applies only when enabled.
///
/// A body joins the world of its node's scene when the node enters it and leaves when the node
/// exits or drops the body; a disabled body stays attached but takes part in nothing. Leaving or
/// disabling delivers the separation of every contact the body had.
class PhysicsBody : public Ref {
 public:
  /// An autoreleased box of `size` centred on the node's anchor point plus `offset`.
  static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = kPhysicsMaterialDefault,
                                const Vec2& offset = Vec2());
  /// An autoreleased frame of four sides of a rectangle of `size` centred on the anchor point plus
  /// `offset`; each side is `border` thick, centred on the rectangle's outline. Sizes, borders and
  /// offsets that are negative (sizes) or not finite count as 0.
  static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = kPhysicsMaterialDefault,
                                    float border = 1.0f, const Vec2& offset = Vec2());
  ~PhysicsBody() override;

  /// Dynamic bodies are moved by collisions; static ones only follow their node. Dynamic at creation.
  void setDynamic(bool dynamic);
  bool isDynamic() const { return dynamic_; }
  void setGravityEnable(bool enable);
  bool isGravityEnabled() const { return gravity_; }
  /// Kept for callers that ask; bodies never rotate.
  void setRotationEnable(bool enable) { rotation_ = enable; }
  bool isRotationEnabled() const { return rotation_; }
  /// A disabled body has no contacts and collides with nothing; disabling ends its contacts.
  void setEnabled(bool enable);
  bool isEnabled() const { return enabled_; }

  /// Masks of every shape of the body (the getters read the first shape).
  void setCategoryBitmask(int mask);
  int getCategoryBitmask() const;
  void setContactTestBitmask(int mask);
  int getContactTestBitmask() const;
  void setCollisionBitmask(int mask);
  int getCollisionBitmask() const;

  const std::vector<std::unique_ptr<PhysicsShape>>& getShapes() const { return shapes_; }
  /// The node the body is attached to, or null.
  Node* getNode() const { return node_; }
  /// The world the body is in, or null.
  PhysicsWorld* getWorld() const { return world_; }
  /// Position in the world's root space at the last step (or at joining).
  Vec2 getPosition() const;
  /// Whether the body is simulated now: in a world and enabled.
  bool isActive() const { return world_ != nullptr && enabled_; }

 private:
  friend class Node;
  friend class PhysicsWorld;
  enum class Kind { Box, EdgeBox };

  PhysicsBody(Kind kind, const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset);
  /// The node takes the body (null: the node drops it).
  void setNode(Node* node) { node_ = node; }
  /// Builds the shapes' geometry (and a dynamic body's mass) for the node's scale in root space.
  void buildGeometry(float scaleX, float scaleY);
  /// Gives the Chipmunk body the type asked for (outside a step).
  void applyType();
  /// Moves the body by its speed over `dt`, as Chipmunk's step would at its start.
  void integratePosition(float dt);

  // Room for Chipmunk's body, which lives inside.
  static constexpr std::size_t kChipmunkBodyBytes = 272;
  alignas(16) unsigned char chipmunkBody_[kChipmunkBodyBytes];
  Kind kind_;
  Size size_;
  PhysicsMaterial material_;
  float border_;
  Vec2 offset_;
  cpBody* body_ = nullptr;
  std::vector<std::unique_ptr<PhysicsShape>> shapes_;
  Node* node_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  bool dynamic_ = true;
  bool gravity_ = true;
  bool rotation_ = true;
  bool enabled_ = true;
  // Whether the shapes are in the world's space now (in a world and enabled, once applied).
  bool inSpace_ = false;
  // Taken out of its world once the running step has finished.
  bool leaving_ = false;
  float builtScaleX_ = 0.0f;
  float builtScaleY_ = 0.0f;
  // Root-space position set before the running step, to tell a resolved move from none.
  Vec2 syncedPosition_;
};

}  // namespace engine
