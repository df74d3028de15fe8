// One collision shape of a body, with its three masks.
#pragma once

#include <cstddef>
#include <cstdint>

struct cpBody;
struct cpShape;

namespace engine {

class PhysicsBody;

/// A shape reports a contact with another only when each one's category shares a bit with the
/// other's contact-test mask, and collides with it only when each one's category shares a bit with
/// the other's collision mask. Masks may change at any time, inside a contact callback too; the
/// world uses the new values from its next step on.
class PhysicsShape {
 public:
  PhysicsShape(const PhysicsShape&) = delete;
  PhysicsShape& operator=(const PhysicsShape&) = delete;
  ~PhysicsShape();

  PhysicsBody* getBody() const { return body_; }

  // Shapes come from a pool of their own, so that the shapes a step walks lie together.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  void setCategoryBitmask(int mask);
  int getCategoryBitmask() const { return static_cast<int>(category_); }
  void setContactTestBitmask(int mask);
  int getContactTestBitmask() const { return static_cast<int>(contactTest_); }
  void setCollisionBitmask(int mask);
  int getCollisionBitmask() const { return static_cast<int>(collision_); }

  /// Whether a contact between the two is reported (by the masks in force for the running step).
  static bool reports(const PhysicsShape& a, const PhysicsShape& b);
  /// Whether the two push each other apart (by the masks in force for the running step).
  static bool collides(const PhysicsShape& a, const PhysicsShape& b);

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld;
  enum class Kind { Box, Segment };
  /// A box of four vertices or a segment of `body` on its Chipmunk body `on`; its geometry is set after.
  PhysicsShape(PhysicsBody* body, cpBody* on, Kind kind);
  /// Takes the requested masks into force now, or after the running step.
  void requestMasks();
  /// Takes the requested masks into force.
  void applyMasks();

  // Room for Chipmunk's largest shape, a polygon: the shape lives inside, beside its masks.
  static constexpr std::size_t kChipmunkShapeBytes = 600;
  alignas(16) unsigned char chipmunkShape_[kChipmunkShapeBytes];
  PhysicsBody* body_;
  cpShape* shape_;
  // Requested masks, as the setters left them.
  uint32_t category_ = 0xFFFFFFFFu;
  uint32_t contactTest_ = 0;
  uint32_t collision_ = 0xFFFFFFFFu;
  // Masks in force for the running step.
  uint32_t activeCategory_ = 0xFFFFFFFFu;
  uint32_t activeContactTest_ = 0;
  uint32_t activeCollision_ = 0xFFFFFFFFu;
  bool masksPending_ = false;
};

}  // namespace engine
