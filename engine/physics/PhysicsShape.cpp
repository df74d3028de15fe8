#include "engine/physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include "engine/physics/FilteredShapeIndex.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsShape::PhysicsShape(PhysicsBody* body, cpShape* shape) : body_(body), shape_(shape) {
  cpShapeSetUserData(shape_, this);
  applyMasks();
}

PhysicsShape::~PhysicsShape() { cpShapeFree(shape_); }

void PhysicsShape::setCategoryBitmask(int mask) {
  category_ = static_cast<uint32_t>(mask);
  requestMasks();
}

void PhysicsShape::setContactTestBitmask(int mask) {
  contactTest_ = static_cast<uint32_t>(mask);
  requestMasks();
}

void PhysicsShape::setCollisionBitmask(int mask) {
  collision_ = static_cast<uint32_t>(mask);
  requestMasks();
}

void PhysicsShape::requestMasks() {
  PhysicsWorld* world = body_->getWorld();
  if (world != nullptr && world->isLocked())
    world->deferMasks(this);
  else
    applyMasks();
}

void PhysicsShape::applyMasks() {
  activeCategory_ = category_;
  activeContactTest_ = contactTest_;
  activeCollision_ = collision_;
  // Chipmunk's own filter only culls pairs that can neither report nor collide; the exact rules
  // are applied per contact.
  cpShapeSetFilter(shape_, cpShapeFilterNew(CP_NO_GROUP, category_, contactTest_ | collision_));
  NoteShapeFilterChanged(shape_);
}

bool PhysicsShape::reports(const PhysicsShape& a, const PhysicsShape& b) {
  return (a.activeCategory_ & b.activeContactTest_) != 0 && (b.activeCategory_ & a.activeContactTest_) != 0;
}

bool PhysicsShape::collides(const PhysicsShape& a, const PhysicsShape& b) {
  return (a.activeCategory_ & b.activeCollision_) != 0 && (b.activeCategory_ & a.activeCollision_) != 0;
}

}  // namespace engine
