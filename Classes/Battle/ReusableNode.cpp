#include "Battle/ReusableNode.h"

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
  if (parent)
    parent->addChild(this, getLocalZOrder(), getTag());
  else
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
