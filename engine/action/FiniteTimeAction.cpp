/*
 * Turns frame times into progress for update(t): startWithTarget clears the clock and step
 * advances it until the duration is reached.
 */
#include "engine/action/FiniteTimeAction.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(std::max(0.0f, duration)) {}

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
  done_ = false;
}

void FiniteTimeAction::step(float dt) {
  if (done_) return;
  elapsed_ += std::max(0.0f, dt);
  // With a duration of 0 this holds at once, so the division below is never reached with a zero
  // divisor.
  const bool end = elapsed_ + kTimeEpsilon >= duration_;
  const float t = end ? 1.0f : static_cast<float>(elapsed_ / duration_);
  done_ = end;
  update(t);
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
  DeviceLog::write(LogPriority::Warn, "Action", "this action has no reverse");
  return nullptr;
}

}  // namespace engine
