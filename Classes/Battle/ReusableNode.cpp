/*
 * Moves a node between its pool and the field, with the parent pointer as the only record of where
 * it is.
 */
#include "Battle/ReusableNode.h"

#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

void ReusableNode::Delete() {
  if (getParent()) removeFromParent(true);
  release();
}

bool ReusableNode::SetUse(engine::Node* parent) {
  if ((parent != nullptr) == IsUsing()) {
    MySingleton<MyDebug>::GetInstance()->Error(RESULT_POOL_FAIL, "ReusableNode::SetUse fail");
    return false;
  }
  if (parent) {
    parent->addChild(this, getLocalZOrder(), getTag());
    return true;
  }
  const std::vector<engine::Node*> children = getChildren();  // a child may leave as it hears
  for (engine::Node* child : children)
    if (auto* pooled = dynamic_cast<ReusableNode*>(child)) pooled->OnParentLeaves();
  // No cleanup here, unlike in Delete: it would destroy the paused actions that the next placement
  // resumes.
  removeFromParent(false);
  return true;
}

void ReusableNode::onEnter() {
  engine::Node::onEnter();
  resume();
}

void ReusableNode::onExit() {
  pause();
  exitKeepingPhysicsBody();
}
