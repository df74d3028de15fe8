#include "engine/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

/// A body that does not ask for the world's gravity gains no speed from it, and no force ever pushes
/// a body (the engine has no call for one): unless the space damps speeds, it keeps its speed as it
/// is, and the step need not read the body at all.
void updateVelocityWithoutGravity(cpBody* body, cpVect, cpFloat damping, cpFloat dt) {
  if (damping == 1.0) return;
  cpBodyUpdateVelocity(body, cpvzero, damping, dt);
}

/// The world moves a body by its speed as it places it from its node, just before the step (see
/// PhysicsBody::integratePosition): one walk over the bodies instead of two.
void movedByTheWorld(cpBody*, cpFloat) {}

/// Sizes that are negative or not numbers count as 0.
float finiteOrZero(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

}  // namespace

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
  auto* body = new PhysicsBody(Kind::Box, size, material, 0.0f, offset);
  body->autorelease();
  return body;
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        const Vec2& offset) {
  auto* body = new PhysicsBody(Kind::EdgeBox, size, material, border, offset);
  body->autorelease();
  return body;
}

PhysicsBody::PhysicsBody(Kind kind, const Size& size, const PhysicsMaterial& material, float border,
                         const Vec2& offset)
    : kind_(kind),
      size_(Size(finiteOrZero(size.width), finiteOrZero(size.height))),
      material_(material),
      border_(finiteOrZero(border)),
      offset_(Vec2(std::isfinite(offset.x) ? offset.x : 0.0f, std::isfinite(offset.y) ? offset.y : 0.0f)) {
  static_assert(sizeof(cpBody) <= kChipmunkBodyBytes && alignof(cpBody) <= 16);
  // Chipmunk's initialisers expect the zeroed memory its own allocation gives.
  std::memset(chipmunkBody_, 0, sizeof(chipmunkBody_));
  body_ = cpBodyInit(reinterpret_cast<cpBody*>(chipmunkBody_), 1.0, INFINITY);
  cpBodySetUserData(body_, this);
  cpBodySetPositionUpdateFunc(body_, movedByTheWorld);
  const int count = kind_ == Kind::Box ? 1 : 4;
  for (int i = 0; i < count; ++i) {
    shapes_.push_back(std::unique_ptr<PhysicsShape>(
        new PhysicsShape(this, body_, kind_ == Kind::Box ? PhysicsShape::Kind::Box : PhysicsShape::Kind::Segment)));
    cpShapeSetElasticity(shapes_.back()->shape_, material_.restitution);
    cpShapeSetFriction(shapes_.back()->shape_, material_.friction);
  }
  buildGeometry(1.0f, 1.0f);
}

PhysicsBody::~PhysicsBody() {
  shapes_.clear();
  cpBodyDestroy(body_);
}

void PhysicsBody::buildGeometry(float scaleX, float scaleY) {
  builtScaleX_ = scaleX;
  builtScaleY_ = scaleY;
  const cpFloat hw = size_.width * 0.5 * scaleX, hh = size_.height * 0.5 * scaleY;
  const cpFloat ox = offset_.x * scaleX, oy = offset_.y * scaleY;
  cpFloat area = 0.0;
  if (kind_ == Kind::Box) {
    cpVect verts[4] = {cpv(ox - hw, oy - hh), cpv(ox + hw, oy - hh), cpv(ox + hw, oy + hh), cpv(ox - hw, oy + hh)};
    cpPolyShapeSetVertsRaw(shapes_[0]->shape_, 4, verts);
    area = 4.0 * hw * hh;
  } else {
    const cpVect corners[4] = {cpv(ox - hw, oy - hh), cpv(ox + hw, oy - hh), cpv(ox + hw, oy + hh), cpv(ox - hw, oy + hh)};
    const cpFloat radius = border_ * 0.5 * (scaleX + scaleY) * 0.5;
    for (int i = 0; i < 4; ++i) {
      cpSegmentShapeSetEndpoints(shapes_[i]->shape_, corners[i], corners[(i + 1) % 4]);
      cpSegmentShapeSetRadius(shapes_[i]->shape_, radius);
      area += cpvdist(corners[i], corners[(i + 1) % 4]) * 2.0 * radius;
    }
  }
  // A degenerate body still has a mass, so the solver never divides by zero.
  const cpFloat mass = area * material_.density;
  if (cpBodyGetType(body_) == CP_BODY_TYPE_DYNAMIC) cpBodySetMass(body_, std::isfinite(mass) && mass > 1e-6 ? mass : 1e-6);
  cpBodySetMoment(body_, INFINITY);
}

void PhysicsBody::setDynamic(bool dynamic) {
  if (dynamic == dynamic_) return;
  dynamic_ = dynamic;
  if (world_ != nullptr && world_->isLocked())
    world_->deferUpdate(this);
  else
    applyType();
}

void PhysicsBody::applyType() {
  const cpBodyType type = dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC;
  if (cpBodyGetType(body_) == type) return;
  cpBodySetType(body_, type);
  buildGeometry(builtScaleX_, builtScaleY_);
}

void PhysicsBody::setGravityEnable(bool enable) {
  gravity_ = enable;
  cpBodySetVelocityUpdateFunc(body_, enable ? cpBodyUpdateVelocity : updateVelocityWithoutGravity);
}

void PhysicsBody::setEnabled(bool enable) {
  if (enable == enabled_) return;
  enabled_ = enable;
  if (world_ != nullptr) world_->updateMembership(this);
}

void PhysicsBody::setCategoryBitmask(int mask) {
  for (auto& shape : shapes_) shape->setCategoryBitmask(mask);
}

int PhysicsBody::getCategoryBitmask() const { return shapes_.front()->getCategoryBitmask(); }

void PhysicsBody::setContactTestBitmask(int mask) {
  for (auto& shape : shapes_) shape->setContactTestBitmask(mask);
}

int PhysicsBody::getContactTestBitmask() const { return shapes_.front()->getContactTestBitmask(); }

void PhysicsBody::setCollisionBitmask(int mask) {
  for (auto& shape : shapes_) shape->setCollisionBitmask(mask);
}

int PhysicsBody::getCollisionBitmask() const { return shapes_.front()->getCollisionBitmask(); }

void PhysicsBody::integratePosition(float dt) {
  // A body at rest stays where it is, without Chipmunk's checks of the body: its place and
  // transform were set when it was placed.
  const cpBody* b = body_;
  if (b->v.x == 0.0 && b->v.y == 0.0 && b->v_bias.x == 0.0 && b->v_bias.y == 0.0 && b->w == 0.0 && b->w_bias == 0.0)
    return;
  cpBodyUpdatePosition(body_, dt);
}

Vec2 PhysicsBody::getPosition() const {
  const cpVect p = cpBodyGetPosition(body_);
  return Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}

}  // namespace engine
