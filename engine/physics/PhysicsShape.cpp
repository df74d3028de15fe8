/*
 * Builds a Chipmunk shape inside each object's own buffer and keeps two sets of masks for it. The
 * setters write the requested set, which comes into force at once or, while the world is locked,
 * when the world applies its queue. The pair tests read only the set in force.
 */
#include "engine/physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cstring>
#include <new>

#include "engine/base/SlotPool.h"

#include "engine/physics/FilteredShapeIndex.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
SlotPool& shapePool() {
  // Never destroyed: shapes may go with statics at exit.
  static auto* pool = new SlotPool(sizeof(PhysicsShape), alignof(PhysicsShape));
  return *pool;
}
}  // namespace

void* PhysicsShape::operator new(std::size_t size) {
  // An object of another size would not fit a slot; operator delete repeats this test so each
  // block returns where it came from.
  return size == sizeof(PhysicsShape) ? shapePool().allocate() : ::operator new(size);
}

void PhysicsShape::operator delete(void* p, std::size_t size) noexcept {
  if (size == sizeof(PhysicsShape))
    shapePool().deallocate(p);
  else
    ::operator delete(p);
}

PhysicsShape::PhysicsShape(PhysicsBody* body, cpBody* on, Kind kind) : body_(body) {
  static_assert(sizeof(cpPolyShape) <= kChipmunkShapeBytes && sizeof(cpSegmentShape) <= kChipmunkShapeBytes &&
                alignof(cpPolyShape) <= 16 && alignof(cpSegmentShape) <= 16);
  // Chipmunk's initialisers expect the zeroed memory its own allocation gives.
  std::memset(chipmunkShape_, 0, sizeof(chipmunkShape_));
  if (kind == Kind::Box) {
    // Placeholder geometry: the body's constructor replaces it through buildGeometry.
    const cpVect square[4] = {cpv(-1, -1), cpv(1, -1), cpv(1, 1), cpv(-1, 1)};
    shape_ = reinterpret_cast<cpShape*>(
        cpPolyShapeInitRaw(reinterpret_cast<cpPolyShape*>(chipmunkShape_), on, 4, square, 0.0));
  } else {
    shape_ = reinterpret_cast<cpShape*>(
        cpSegmentShapeInit(reinterpret_cast<cpSegmentShape*>(chipmunkShape_), on, cpv(0, 0), cpv(1, 0), 0.0));
  }
  cpShapeSetUserData(shape_, this);
  applyMasks();
}

// Destroyed but not freed, as its memory is part of this object.
PhysicsShape::~PhysicsShape() { cpShapeDestroy(shape_); }

void PhysicsShape::setCategoryBitmask(int mask) {
  // -1 becomes 0xFFFFFFFF, every bit set.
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

// Several changes in one step queue the shape repeatedly, which is harmless: applyMasks copies the
// latest requested values each time.
void PhysicsShape::requestMasks() {
  PhysicsWorld* world = body_->getWorld();
  if (world != nullptr && world->isLocked())
    world->deferMasks(this);
  else
    applyMasks();
}

// The filter takes the union of both masks, so contact-test 2 and collision 4 give 6, and a pair
// that only reports still reaches preSolve.
void PhysicsShape::applyMasks() {
  activeCategory_ = category_;
  activeContactTest_ = contactTest_;
  activeCollision_ = collision_;
  // Chipmunk's own filter only culls pairs that can neither report nor collide; the exact rules
  // are applied per contact.
  cpShapeSetFilter(shape_, cpShapeFilterNew(CP_NO_GROUP, category_, contactTest_ | collision_));
  NoteShapeFilterChanged(shape_);
}

// Both directions must match: categories 1 and 2 with contact-test masks 2 and 0 report nothing,
// since 1 & 0 is 0.
bool PhysicsShape::reports(const PhysicsShape& a, const PhysicsShape& b) {
  return (a.activeCategory_ & b.activeContactTest_) != 0 && (b.activeCategory_ & a.activeContactTest_) != 0;
}

bool PhysicsShape::collides(const PhysicsShape& a, const PhysicsShape& b) {
  return (a.activeCategory_ & b.activeCollision_) != 0 && (b.activeCategory_ & a.activeCollision_) != 0;
}

}  // namespace engine
