// The scene-graph node: tree, transform, visibility, opacity and colour, lifecycle and scheduling.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class PhysicsBody;
class Scene;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  /// An autoreleased empty node.
  static Node* create();
  /// Second-phase initialisation; subclasses extend it and return false on failure.
  virtual bool init();
  ~Node() override;

  // --- tree -------------------------------------------------------------------------------------
  /// Adds and retains `child` (which must have no parent). Children are ordered by local z order,
  /// ties in insertion order. If this node is running, the child enters at once.
  /// A change of a child's z order only marks the order stale; it is sorted again, once, when it is
  /// next read, so that many units moving in one frame cost one sort.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  /// Exits the child if running, cleans it up (timers, actions) when `cleanup`, and releases it.
  void removeChild(Node* child, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  Node* getParent() const { return parent_; }
  /// The children in drawing order (local z order, ties in insertion order).
  const std::vector<Node*>& getChildren() const {
    if (childrenUnsorted_) sortChildren();
    return children_;
  }
  size_t getChildrenCount() const { return children_.size(); }
  /// Counts the children taken from this node or from any node under it. While it stands still,
  /// every node that was under this one still is, and lives as long as this one does.
  uint64_t getRemovalsBelow() const { return removalsBelow_; }
  /// Direct child with the name, or null.
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  /// Depth-first search of the descendants (not this node), first match in child order, or null.
  Node* findChildByNameRecursive(const std::string& name) const;
  /// The scene this node is attached under, or null.
  Scene* getScene() const;

  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  /// Insertion stamp used to break z-order ties.
  uint64_t getOrderOfArrival() const { return orderOfArrival_; }

  // --- geometry ---------------------------------------------------------------------------------
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  /// Anchor point in fractions of the content size.
  virtual void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(const Size& size) { contentSize_ = size; }
  const Size& getContentSize() const { return contentSize_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  /// Uniform scale (the x scale).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  /// Rotation in degrees, clockwise.
  void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  /// Local rectangle in the parent's space (scale and rotation ignored).
  Rect getBoundingBox() const;

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToWorldSpace(const Vec2& local) const;
  Vec2 convertToNodeSpace(const Vec2& world) const;

  /// Moves by (dx, dy), only when the delta is not zero.
  virtual void Move(float dx, float dy);
  /// Moves by the vector; calls the two-float form.
  virtual void Move(const Vec2& delta);

  // --- look -------------------------------------------------------------------------------------
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  /// Visible and every ancestor visible.
  bool isVisibleInTree() const;
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  /// Opacity after cascading from ancestors that cascade theirs.
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  void setCascadeOpacityEnabled(bool on);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  void setCascadeColorEnabled(bool on);
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // --- lifecycle --------------------------------------------------------------------------------
  /// Marks this node and its subtree running; children enter first, then overriding code runs
  /// after calling this base.
  virtual void onEnter();
  /// Marks the subtree no longer running.
  virtual void onExit();
  /// Stops this node's timers, update and actions, and those of its subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  /// Pauses this node's timers, update and actions (not its children's).
  void pause();
  void resume();
  bool isPaused() const;

  // --- scheduling -------------------------------------------------------------------------------
  /// Calls `update(dt)` every frame at the priority (game code uses 0).
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt);
  /// Keyed timer on this node (see Scheduler::schedule).
  void schedule(Scheduler::Callback fn, const std::string& key, float interval,
                unsigned repeat = Scheduler::kRepeatForever, float delay = 0.0f);
  void scheduleOnce(Scheduler::Callback fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;

  // --- physics --------------------------------------------------------------------------------
  /// Attaches `body` (retained; null detaches). The old body leaves its world; the new one joins
  /// the world of this node's scene at once when the node runs. A body attached to another node is
  /// refused: false, nothing changes.
  bool setPhysicsBody(PhysicsBody* body);
  PhysicsBody* getPhysicsBody() const { return physicsBody_; }

  // --- actions ---------------------------------------------------------------------------------
  /// Runs the action on this node through the director's action manager; returns what runs (the
  /// action, or its clone when it is running already), or null for a null action.
  Action* runAction(Action* action);
  /// Stops the action (or the clone that runs for it); nothing when it is not running here.
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;
  /// Stops every action of this node (not its children's); cleanup calls it.
  virtual void stopAllActions();

 protected:
  Node();
  /// Exit of a node that keeps its body in the physics world while off the tree: the subtree exits
  /// and the node stops running, but the body stays in its world.
  void exitKeepingPhysicsBody();
  /// Cascades this node's displayed opacity and colour to its children.
  void updateDisplayedOpacity(uint8_t parentOpacity);
  void updateDisplayedColor(const Color3B& parentColor);

 private:
  void insertChild(Node* child, int localZOrder);
  void sortChildren() const;
  void detachChild(Node* child, bool cleanup);
  /// The body joins the physics world of this node's scene, when there is one.
  void joinPhysicsWorld();

  Node* parent_ = nullptr;
  // Sorted lazily: a z order change marks it unsorted, and the next read sorts it.
  mutable std::vector<Node*> children_;
  mutable bool childrenUnsorted_ = false;
  uint64_t removalsBelow_ = 0;
  std::string name_;
  int tag_ = kInvalidTag;
  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B color_;
  Color3B displayedColor_;
  bool cascadeColor_ = false;

  bool running_ = false;
  PhysicsBody* physicsBody_ = nullptr;
};

}  // namespace engine
