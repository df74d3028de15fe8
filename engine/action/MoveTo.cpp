/*
 * Moves a node from the position it has at the start to a fixed end position.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* action = new MoveTo(duration, position);
  action->autorelease();
  return action;
}

void MoveTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
  // Uses end_ itself at the end, since start_ + (end_ - start_) may round to a neighbouring value.
  if (Node* target = getTarget()) target->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

}  // namespace engine
