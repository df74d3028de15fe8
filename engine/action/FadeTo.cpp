/*
 * Blends opacity linearly from the value read at each start, so a rerun fades from the node's
 * current opacity.
 */
#include "engine/action/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* action = new FadeTo(duration, opacity);
  action->autorelease();
  return action;
}

void FadeTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (Node* target = getTarget()) {
    // From 255 to 0 at t = 0.5 this is 127.5, rounded to 128.
    const float value = from_ + (static_cast<float>(to_) - from_) * t;
    target->setOpacity(static_cast<uint8_t>(std::lround(value)));
  }
}

FadeTo* FadeTo::clone() const { return create(getDuration(), to_); }

}  // namespace engine
