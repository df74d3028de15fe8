/*
 * Moves a node by a fixed offset, measured from the position read at each start, so running it
 * again moves on from there.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* action = new MoveBy(duration, delta);
  action->autorelease();
  return action;
}

void MoveBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  if (target) start_ = target->getPosition();
}

void MoveBy::update(float t) {
  // Computed from start_ rather than added per frame, so rounding errors don't pile up.
  if (Node* target = getTarget()) target->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }

FiniteTimeAction* MoveBy::reverse() const { return create(getDuration(), -delta_); }

}  // namespace engine
