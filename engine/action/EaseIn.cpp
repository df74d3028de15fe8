/*
 * Wraps an inner action of the same duration, passing start and stop on to it and feeding it bent
 * progress.
 */
#include "engine/action/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn::EaseIn(FiniteTimeAction* inner, float rate)
    : FiniteTimeAction(inner->getDuration()), inner_(inner), rate_(rate) {}

EaseIn* EaseIn::create(FiniteTimeAction* inner, float rate) {
  if (!inner) return nullptr;
  auto* action = new EaseIn(inner, rate);
  action->autorelease();
  return action;
}

void EaseIn::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  inner_->startWithTarget(target);
}

// With rate 2, half the time gives a quarter of the inner progress; the end is passed as exactly
// 1.
void EaseIn::update(float t) { inner_->update(t >= 1.0f ? 1.0f : std::pow(t, rate_)); }

void EaseIn::stop() {
  inner_->stop();
  FiniteTimeAction::stop();
}

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

FiniteTimeAction* EaseIn::reverse() const {
  // An inner action without a reverse, or a rate of 0, which has no inverse, gives null.
  FiniteTimeAction* r = inner_->reverse();
  return r && rate_ != 0.0f ? create(r, 1.0f / rate_) : nullptr;
}

}  // namespace engine
