/*
 * Keeps the scene tree: a node holds a reference to each child, and a child points back to its
 * parent without one. addChild sets a child's place, parent and displayed look before onEnter;
 * detachChild runs exit and cleanup first and unlinks last. Entering and leaving walk the subtree
 * and put physics bodies into the scene's world or take them out. Transforms are built up the
 * parent chain on demand, while displayed opacity and colour are pushed down when they change.
 * Actions and timed callbacks are handed to the Director's managers with the node as target.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
}  // namespace

Node::Node() = default;

Node::~Node() {
  setPhysicsBody(nullptr);
  for (Node* child : getChildren()) {
    // A child held elsewhere outlives this node, so its parent pointer is cleared before the
    // reference from addChild is given back.
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  // A node dying while still scheduled must not leave callbacks behind.
  if (Director::hasInstance()) {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
    scheduler()->unscheduleAllForTarget(this);
    scheduler()->resumeTarget(this);
  }
}

Node* Node::create() {
  Node* node = new Node();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool Node::init() { return true; }

// --- tree ---------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!child || child->parent_ || child == this) return;
  child->retain();
  child->parent_ = this;
  insertChild(child, localZOrder);
  // The look is settled before onEnter, so entry code sees the final opacity and colour. A parent
  // that does not cascade passes 255 and white, which leave the child's own values unchanged.
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::White());
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  child->tag_ = tag;
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  addChild(child, localZOrder);
}

namespace {
// Arrival stamps are unique, so this is a total order and any sort gives the one result.
bool drawsBefore(const Node* a, const Node* b) {
  // Lower z first, then the earlier arrival: z 0 with stamps 5 and 7 and z -1 with stamp 9 come
  // out as 9, 5, 7.
  return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() < b->getLocalZOrder()
                                                    : a->getOrderOfArrival() < b->getOrderOfArrival();
}
}  // namespace

void Node::insertChild(Node* child, int localZOrder) {
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextArrival();
  // The newest arrival goes after every equal z; an unsorted list takes it at the end, and the
  // next sort puts it there.
  if (childrenUnsorted_) {
    children_.push_back(child);
    return;
  }
  // The search looks at z alone: among z values 0, 0, 1 a new 0 goes to index 2, after its equals
  // and before the 1.
  auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
    return a->localZOrder_ < b->localZOrder_;
  });
  children_.insert(pos, child);
}

void Node::sortChildren() const {
  childrenUnsorted_ = false;
  if (!std::is_sorted(children_.begin(), children_.end(), drawsBefore))
    std::sort(children_.begin(), children_.end(), drawsBefore);
}

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  localZOrder_ = z;
  if (parent_) parent_->childrenUnsorted_ = true;
}

void Node::detachChild(Node* child, bool cleanup) {
  // Hold the child while it exits: exit code may drop other references to it.
  child->retain();
  // Exit and cleanup run while parent_ is still set, so onExit can still reach the scene through
  // getScene.
  if (running_) child->onExit();
  if (cleanup) child->cleanup();
  // Searched for only now, because exit code may have changed the list; if the child is gone from
  // it, only the hold taken above is released.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    // One removal raises the count on this node and on each ancestor up to the root, so a change
    // deep in the tree shows at the top.
    for (Node* above = this; above != nullptr; above = above->parent_) ++above->removalsBelow_;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
  }
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  while (!getChildren().empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : getChildren())
    if (child->name_ == name) return child;
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : getChildren())
    if (child->tag_ == tag) return child;
  return nullptr;
}

// Depth first: the subtree of one child is searched before the next sibling, so a deep match there
// wins over a later direct child. The node itself is not tested.
Node* Node::findChildByNameRecursive(const std::string& name) const {
  for (Node* child : getChildren()) {
    if (child->name_ == name) return child;
    if (Node* found = child->findChildByNameRecursive(name)) return found;
  }
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* node = this;
  while (node->parent_) node = node->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- geometry -----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }

Rect Node::getBoundingBox() const {
  return Rect(position_.x - anchor_.x * contentSize_.width * scaleX_,
              position_.y - anchor_.y * contentSize_.height * scaleY_, contentSize_.width * scaleX_,
              contentSize_.height * scaleY_);
}

AffineTransform Node::getNodeToParentTransform() const {
  float cs = 1.0f, sn = std::signbit(rotation_) ? 0.0f : -0.0f;  // the cosine and sine of -0 and 0
  if (rotation_ != 0.0f) {
    // Degrees, clockwise when positive with y up: 90 gives cosine 0 and sine -1, which turns the
    // local x axis to point down.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    cs = std::cos(radians);
    sn = std::sin(radians);
  }
  const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
  AffineTransform t;
  t.a = cs * scaleX_;
  t.b = sn * scaleX_;
  t.c = -sn * scaleY_;
  t.d = cs * scaleY_;
  // Chosen so that the anchor point lands on position_. At position (100, 50), size 40 x 20,
  // anchor 0.5, scale 2, no rotation: ax is 20 and ay 10, so tx = 100 - 40 = 60 and ty = 50 - 20 =
  // 30.
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

void Node::Move(float dx, float dy) {
  if (dx == 0.0f && dy == 0.0f) return;
  setPosition(position_ + Vec2(dx, dy));
}

void Node::Move(const Vec2& delta) { Move(delta.x, delta.y); }

// --- look ---------------------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  const Node* p = parent_;
  updateDisplayedOpacity(p && p->cascadeOpacity_ ? p->displayedOpacity_ : 255);
}

// Every child's displayed value follows from its parent's, which only these two functions change:
// when a node's displayed value stays, its subtree is already right, and a timeline that sets the
// same colour each frame costs nothing below the node.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is an int, so 255 * 255 does not overflow; the division rounds down: 128 under 128
  // gives 16384 / 255 = 64.
  const auto displayed = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
  if (displayed == displayedOpacity_) return;
  displayedOpacity_ = displayed;
  for (Node* child : children_) child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
}

void Node::setCascadeOpacityEnabled(bool on) {
  cascadeOpacity_ = on;
  // The node's own displayed value does not depend on the flag, so the children are updated
  // directly. A child of 100 under 51 shows 100 * 51 / 255 = 20 with cascading and 100 without.
  for (Node* child : children_) child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
  color_ = color;
  const Node* p = parent_;
  updateDisplayedColor(p && p->cascadeColor_ ? p->displayedColor_ : Color3B::White());
}

void Node::updateDisplayedColor(const Color3B& parent) {
  const Color3B displayed(static_cast<uint8_t>(color_.r * parent.r / 255), static_cast<uint8_t>(color_.g * parent.g / 255),
                          static_cast<uint8_t>(color_.b * parent.b / 255));
  if (displayed == displayedColor_) return;
  displayedColor_ = displayed;
  for (Node* child : children_) child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::White());
}

void Node::setCascadeColorEnabled(bool on) {
  cascadeColor_ = on;
  for (Node* child : children_) child->updateDisplayedColor(on ? displayedColor_ : Color3B::White());
}

// --- lifecycle ----------------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter: a sibling added meanwhile is not in the copy, but addChild
  // enters it because this node already runs.
  running_ = true;
  // Copy: an entering child may add or remove siblings.
  std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
  // Skips a child that was removed meanwhile, or was removed and added again and so has already
  // entered.
  for (auto& child : children)
    if (child->parent_ == this && !child->running_) child->onEnter();
  joinPhysicsWorld();
}

void Node::onExit() {
  exitKeepingPhysicsBody();
  if (physicsBody_ && physicsBody_->getWorld()) physicsBody_->getWorld()->removeBody(physicsBody_);
}

// Only this node's own body stays in the world; the children leave through onExit, which takes
// theirs out.
void Node::exitKeepingPhysicsBody() {
  std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
  for (auto& child : children)
    if (child->parent_ == this && child->running_) child->onExit();
  running_ = false;
}

// --- physics ------------------------------------------------------------------------------------

bool Node::setPhysicsBody(PhysicsBody* body) {
  if (body == physicsBody_) return true;
  // A body that belongs to another node is refused before anything changes, so the old body stays.
  if (body != nullptr && body->getNode() != nullptr) return false;
  if (PhysicsBody* old = physicsBody_) {
    // Both links are cut before the body leaves its world, and the release comes last because it
    // may destroy the body.
    physicsBody_ = nullptr;
    old->setNode(nullptr);
    if (old->getWorld()) old->getWorld()->removeBody(old);
    old->release();
  }
  if (body != nullptr) {
    body->retain();
    body->setNode(this);
    physicsBody_ = body;
    if (running_) joinPhysicsWorld();
  }
  return true;
}

void Node::joinPhysicsWorld() {
  if (physicsBody_ == nullptr) return;
  if (Scene* scene = getScene())
    if (PhysicsWorld* world = scene->getPhysicsWorld()) world->addBody(physicsBody_);
}

// Ends actions and callbacks in the whole subtree but leaves the tree and the running state alone.
// The copy holds references, so a child stays alive through the loop.
void Node::cleanup() {
  stopAllActions();
  scheduler()->unscheduleAllForTarget(this);
  std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
  for (auto& child : children) child->cleanup();
}

// --- actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) { return actions()->addAction(action, this); }
void Node::stopAction(Action* action) { actions()->removeAction(action, this); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }
void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }

// Passes on this node alone; its children are not paused with it.
void Node::pause() { scheduler()->pauseTarget(this); }
void Node::resume() { scheduler()->resumeTarget(this); }
bool Node::isPaused() const { return scheduler()->isTargetPaused(const_cast<Node*>(this)); }

// --- scheduling ---------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
  scheduler()->scheduleUpdate(this, priority);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(Scheduler::Callback fn, const std::string& key, float interval, unsigned repeat, float delay) {
  // The key and the node together name the callback, so unschedule and isScheduled need the same
  // key.
  scheduler()->schedule(std::move(fn), this, key, interval, repeat, delay);
}

void Node::scheduleOnce(Scheduler::Callback fn, float delay, const std::string& key) {
  scheduler()->scheduleOnce(std::move(fn), this, key, delay);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

// Unlike cleanup, this leaves actions and the children's callbacks running.
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
  return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

}  // namespace engine
