/*
 * Blends a node's two scale factors from the values read at the start to the given ones, each axis
 * on its own.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleTo(duration, scaleX, scaleY);
  action->autorelease();
  return action;
}

void ScaleTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  if (target) {
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
  }
}

void ScaleTo::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  // The last step sets the given scales directly, so no rounding from the blend remains.
  if (t >= 1.0f)
    target->setScale(endX_, endY_);
  else
    target->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

}  // namespace engine
