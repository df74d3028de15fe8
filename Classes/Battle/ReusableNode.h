// A scene node that a pool puts on the field and takes off again many times without destroying it.
// It is in use exactly while it has a parent. The pool owns the one reference its factory returned;
// taking the node off leaves its actions, timers and physics body alive (paused), so the next
// placement continues from where the node stands.
#pragma once

#include <new>
#include <utility>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "engine/scene/Node.h"

class ReusableNode : public engine::Node {
 public:
  /// Takes the node off its parent with cleanup, then drops the pool's reference.
  virtual void Delete();
  bool IsUsing() const { return getParent() != nullptr; }
  bool IsFree() const { return getParent() == nullptr; }
  /// With a parent: adds the node under it with the node's own draw order and tag. With null: takes
  /// it off its parent without cleanup, after every pooled child has heard OnParentLeaves. Asking for the state the node is in already (a parent while
  /// in use, null while free) is error 1003 "ReusableNode::SetUse fail", false, nothing changes.
  virtual bool SetUse(engine::Node* parent);

  /// Leaving a running tree pauses the node's own actions and timers and keeps its physics body in
  /// the world (the kinds switch it off and on themselves); entering one resumes them.
  void onEnter() override;
  void onExit() override;

  /// The node's parent is taken off the field by its pool. Nothing by default: a pooled child that
  /// only lives with its parent (an animation shown on a unit) goes back to its own pool here.
  virtual void OnParentLeaves() {}

 protected:
  ReusableNode() = default;

  /// The factories' shape: construction without throwing, then Init(); when either fails, error
  /// 1002 with `failText`, the object is destroyed and null returned. The caller holds the single
  /// reference (not autoreleased).
  template <class T, class... Args>
  static T* CreateReusable(const char* failText, Args&&... args) {
    T* node = new (std::nothrow) T(std::forward<Args>(args)...);
    if (node && !node->Init()) {
      delete node;
      node = nullptr;
    }
    if (!node) MySingleton<MyDebug>::GetInstance()->Error(RESULT_CREATE_FAIL, "%s", failText);
    return node;
  }
};
