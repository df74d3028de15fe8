/*
 * Moves a node along a cubic curve whose start is read from the node at each start, so a rerun
 * begins where the node then stands.
 */
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {
// One coordinate of the curve, from a at t = 0 to d at t = 1; 0, 0, 10, 10 at t = 0.5 gives 5.
float bezierAt(float a, float b, float c, float d, float t) {
  const float u = 1.0f - t;
  return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  auto* action = new BezierTo(duration, config);
  action->autorelease();
  return action;
}

void BezierTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  if (target) start_ = target->getPosition();
}

void BezierTo::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  if (t >= 1.0f) {
    target->setPosition(config_.endPosition);
    return;
  }
  const BezierConfig& c = config_;
  target->setPosition(Vec2(bezierAt(start_.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                           bezierAt(start_.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)));
}

BezierTo* BezierTo::clone() const { return create(getDuration(), config_); }

}  // namespace engine
