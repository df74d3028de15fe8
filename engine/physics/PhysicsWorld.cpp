#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/physics/FilteredShapeIndex.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Per-pair state kept in the Chipmunk arbiter.
constexpr uintptr_t kBegun = 1;
constexpr uintptr_t kKept = 2;

// Overlap left after one second; at 60 steps a second each step resolves nine tenths of an
// overlap, so a body pushed into a static one each frame stays about one frame's move inside it.
const cpFloat kCollisionBias = std::pow(0.1, 60.0);

/// Chipmunk's debug build announces itself on standard output when its first space is made; that
/// line goes to standard error so the host's standard output stays parseable.
cpSpace* newSpace() {
  static bool announced = false;
  if (announced) return cpSpaceNew();
  announced = true;
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  if (saved >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
  cpSpace* space = cpSpaceNew();
  std::fflush(stdout);
  if (saved >= 0) {
    dup2(saved, STDOUT_FILENO);
    close(saved);
  }
  return space;
}

/// The transform from `node`'s space to `root`'s (the scene's when `root` is not an ancestor).
AffineTransform toRoot(const Node* node, const Node* root) {
  AffineTransform t = node->getNodeToParentTransform();
  for (const Node* p = node->getParent(); p != nullptr && p != root; p = p->getParent())
    t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform parentToRoot(const Node* node, const Node* root) {
  const Node* parent = node->getParent();
  return (parent == nullptr || parent == root) ? AffineTransform::Identity() : toRoot(parent, root);
}

Vec2 anchorInPoints(const Node* node) {
  return Vec2(node->getAnchorPoint().x * node->getContentSize().width,
              node->getAnchorPoint().y * node->getContentSize().height);
}

PhysicsShape* shapeOf(const cpShape* shape) { return static_cast<PhysicsShape*>(cpShapeGetUserData(shape)); }

}  // namespace

struct PhysicsWorld::Impl {
  WeakRef<Node> root;
  bool hasRoot = false;
  bool tearingDown = false;
  std::vector<std::pair<RefPtr<PhysicsBody>, PhysicsShape*>> pendingMasks;
  std::vector<RefPtr<PhysicsBody>> pendingBodies;
  std::vector<PhysicsContact> pendingSeparations;
};

/// Chipmunk's collision handler, reporting through the world.
struct PhysicsWorldCallbacks {
  static cpBool begin(cpArbiter* arb, cpSpace*, cpDataPointer) {
    cpArbiterSetUserData(arb, nullptr);
    return cpTrue;
  }

  /// Runs for every touching pair at every step, so masks changed while shapes overlap count.
  static cpBool preSolve(cpArbiter* arb, cpSpace*, cpDataPointer data) {
    auto* world = static_cast<PhysicsWorld*>(data);
    CP_ARBITER_GET_SHAPES(arb, a, b);
    PhysicsShape* sa = shapeOf(a);
    PhysicsShape* sb = shapeOf(b);
    auto flags = reinterpret_cast<uintptr_t>(cpArbiterGetUserData(arb));
    if ((flags & kBegun) == 0 && PhysicsShape::reports(*sa, *sb)) {
      flags |= kBegun;
      cpArbiterSetUserData(arb, reinterpret_cast<cpDataPointer>(flags));
      PhysicsContact contact(PhysicsContact::EventCode::Begin, sa, sb);
      world->dispatch(contact);
      if (contact.isKept()) flags |= kKept;
      cpArbiterSetUserData(arb, reinterpret_cast<cpDataPointer>(flags));
    }
    const bool allowed = (flags & kBegun) == 0 || (flags & kKept) != 0;
    return allowed && PhysicsShape::collides(*sa, *sb) ? cpTrue : cpFalse;
  }

  static void separate(cpArbiter* arb, cpSpace*, cpDataPointer data) {
    auto* world = static_cast<PhysicsWorld*>(data);
    const auto flags = reinterpret_cast<uintptr_t>(cpArbiterGetUserData(arb));
    cpArbiterSetUserData(arb, nullptr);
    if ((flags & kBegun) == 0 || world->impl_->tearingDown) return;
    CP_ARBITER_GET_SHAPES(arb, a, b);
    PhysicsContact contact(PhysicsContact::EventCode::Separate, shapeOf(a), shapeOf(b));
    world->dispatch(contact);
  }

  static void postStep(cpSpace*, void* key, void*) { static_cast<PhysicsWorld*>(key)->applyPending(); }
};

PhysicsWorld::PhysicsWorld(Scene* scene) : impl_(std::make_unique<Impl>()), scene_(scene) {
  space_ = newSpace();
  // Grids of cells about a unit's size, one per filter: the default tree degrades when hundreds of
  // units walk over one another, and units of one camp, which never meet, are never paired.
  UseFilteredShapeIndex(space_, 96.0);
  cpSpaceSetGravity(space_, cpvzero);
  cpSpaceSetCollisionBias(space_, kCollisionBias);
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
  handler->beginFunc = PhysicsWorldCallbacks::begin;
  handler->preSolveFunc = PhysicsWorldCallbacks::preSolve;
  handler->separateFunc = PhysicsWorldCallbacks::separate;
  handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
  impl_->tearingDown = true;
  impl_->pendingSeparations.clear();
  impl_->pendingMasks.clear();
  impl_->pendingBodies.clear();
  std::vector<PhysicsBody*> bodies;
  bodies.swap(bodies_);
  for (PhysicsBody* body : bodies) {
    if (body->inSpace_) {
      for (auto& shape : body->shapes_) cpSpaceRemoveShape(space_, shape->shape_);
      cpSpaceRemoveBody(space_, body->body_);
      body->inSpace_ = false;
    }
    body->world_ = nullptr;
    body->leaving_ = false;
    body->release();
  }
  cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
  gravity_ = gravity;
  cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
}

void PhysicsWorld::setRootNode(Node* root) {
  impl_->root = root;
  impl_->hasRoot = root != nullptr;
}

Node* PhysicsWorld::getRootNode() const { return impl_->hasRoot ? impl_->root.get() : scene_; }

void PhysicsWorld::addBody(PhysicsBody* body) {
  if (body == nullptr) return;
  if (body->world_ == this) {
    if (body->leaving_) {
      body->leaving_ = false;
      updateMembership(body);
    }
    return;
  }
  if (body->world_ != nullptr) body->world_->removeBody(body);
  body->retain();
  bodies_.push_back(body);
  body->world_ = this;
  updateMembership(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
  if (body == nullptr || body->world_ != this || body->leaving_) return;
  body->leaving_ = true;
  updateMembership(body);
}

void PhysicsWorld::updateMembership(PhysicsBody* body) {
  if (locked_)
    deferUpdate(body);
  else
    applyMembership(body);
}

void PhysicsWorld::deferMasks(PhysicsShape* shape) {
  impl_->pendingMasks.emplace_back(shape->getBody(), shape);
  if (cpSpaceIsLocked(space_)) cpSpaceAddPostStepCallback(space_, PhysicsWorldCallbacks::postStep, this, nullptr);
}

void PhysicsWorld::deferUpdate(PhysicsBody* body) {
  impl_->pendingBodies.emplace_back(body);
  if (cpSpaceIsLocked(space_)) cpSpaceAddPostStepCallback(space_, PhysicsWorldCallbacks::postStep, this, nullptr);
}

void PhysicsWorld::applyPending() {
  while (!impl_->pendingMasks.empty() || !impl_->pendingBodies.empty()) {
    auto masks = std::move(impl_->pendingMasks);
    impl_->pendingMasks.clear();
    for (auto& entry : masks) entry.second->applyMasks();
    auto bodies = std::move(impl_->pendingBodies);
    impl_->pendingBodies.clear();
    for (auto& body : bodies)
      if (body->world_ == this) applyMembership(body.get());
  }
}

void PhysicsWorld::applyMembership(PhysicsBody* body) {
  body->applyType();
  const bool wanted = body->enabled_ && !body->leaving_ && !impl_->tearingDown;
  if (wanted && !body->inSpace_) {
    cpSpaceAddBody(space_, body->body_);
    for (auto& shape : body->shapes_) cpSpaceAddShape(space_, shape->shape_);
    body->inSpace_ = true;
    syncBody(body);
  } else if (!wanted && body->inSpace_) {
    // Removing the shapes delivers the separation of every contact they had.
    body->inSpace_ = false;
    for (auto& shape : body->shapes_) cpSpaceRemoveShape(space_, shape->shape_);
    cpSpaceRemoveBody(space_, body->body_);
  }
  if (body->leaving_) {
    body->leaving_ = false;
    body->world_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), body));
    body->release();
  }
}

void PhysicsWorld::syncBody(PhysicsBody* body) {
  const Node* node = body->node_;
  if (node == nullptr) return;
  const AffineTransform t = toRoot(node, getRootNode());
  const auto scaleX = static_cast<float>(std::hypot(t.a, t.b));
  const auto scaleY = static_cast<float>(std::hypot(t.c, t.d));
  if (std::isfinite(scaleX) && std::isfinite(scaleY) && (scaleX != body->builtScaleX_ || scaleY != body->builtScaleY_))
    body->buildGeometry(scaleX, scaleY);
  const Vec2 p = t.apply(anchorInPoints(node));
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(scaleX) || !std::isfinite(scaleY)) {
    // Chipmunk aborts on such numbers: the body stays where it was.
    DeviceLog::write(LogPriority::Warn, "Physics", "node \"" + node->getName() + "\" has no finite place; its body stays");
    return;
  }
  body->syncedPosition_ = p;
  // A body already there keeps its place and transform (bodies never sleep nor turn, so placing it
  // again would change nothing), and its other state is not read.
  const cpVect at = cpBodyGetPosition(body->body_);
  if (at.x == static_cast<cpFloat>(p.x) && at.y == static_cast<cpFloat>(p.y)) return;
  cpBodySetPosition(body->body_, cpv(p.x, p.y));
}

void PhysicsWorld::syncFromNodes(float dt) {
  // Chipmunk's step moves its bodies by their speeds before anything else that reads a place; it
  // is done here, in the same walk, while each body is at hand.
  for (PhysicsBody* body : bodies_) {
    if (!body->inSpace_) continue;
    syncBody(body);
    body->integratePosition(dt);
  }
}

void PhysicsWorld::writeBackToNodes(float dt) {
  // By index: a node's position setter may add bodies.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PhysicsBody* body = bodies_[i];
    if (!body->inSpace_ || !body->dynamic_) continue;
    // Chipmunk moves bodies out of an overlap at the start of the following step; doing it here lets
    // a node leave the overlap in the frame that found it.
    cpBody* b = body->body_;
    if (!cpveql(b->v_bias, cpvzero)) {
      cpBodySetPosition(b, cpvadd(cpBodyGetPosition(b), cpvmult(b->v_bias, dt)));
      b->v_bias = cpvzero;
    }
    Node* node = body->node_;
    if (node == nullptr) continue;
    const Vec2 p = body->getPosition();
    if (std::fabs(p.x - body->syncedPosition_.x) < 1e-4f && std::fabs(p.y - body->syncedPosition_.y) < 1e-4f)
      continue;
    node->setPosition(parentToRoot(node, getRootNode()).inverse().apply(p));
  }
}

void PhysicsWorld::dispatch(PhysicsContact& contact) {
  if (!locked_) {
    impl_->pendingSeparations.push_back(contact);
    return;
  }
  Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kContactEvent, &contact);
}

void PhysicsWorld::step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt) || locked_) return;
  locked_ = true;
  auto separations = std::move(impl_->pendingSeparations);
  impl_->pendingSeparations.clear();
  for (PhysicsContact& contact : separations) dispatch(contact);
  separations.clear();
  applyPending();
  syncFromNodes(dt);
  cpSpaceStep(space_, dt);
  applyPending();
  writeBackToNodes(dt);
  applyPending();
  locked_ = false;
}

void PhysicsWorld::forEachOutline(
    const std::function<void(const PhysicsBody&, const std::vector<Vec2>&)>& visit) const {
  const Node* root = getRootNode();
  const AffineTransform toScene =
      (root == nullptr || root == scene_) ? AffineTransform::Identity() : root->getNodeToWorldTransform();
  std::vector<Vec2> points;
  for (const PhysicsBody* body : bodies_) {
    if (!body->inSpace_) continue;
    const cpVect at = cpBodyGetPosition(body->body_);
    for (const auto& shape : body->shapes_) {
      points.clear();
      const cpShape* s = shape->shape_;
      if (body->kind_ == PhysicsBody::Kind::Box) {
        for (int i = 0; i < cpPolyShapeGetCount(s); ++i) {
          const cpVect v = cpvadd(at, cpPolyShapeGetVert(s, i));
          points.push_back(toScene.apply(Vec2(static_cast<float>(v.x), static_cast<float>(v.y))));
        }
      } else {
        const cpVect a = cpvadd(at, cpSegmentShapeGetA(s)), b = cpvadd(at, cpSegmentShapeGetB(s));
        const cpVect n = cpvmult(cpvnormalize(cpvperp(cpvsub(b, a))), cpSegmentShapeGetRadius(s));
        for (const cpVect v : {cpvadd(a, n), cpvadd(b, n), cpvsub(b, n), cpvsub(a, n)})
          points.push_back(toScene.apply(Vec2(static_cast<float>(v.x), static_cast<float>(v.y))));
      }
      visit(*body, points);
    }
  }
}

}  // namespace engine
