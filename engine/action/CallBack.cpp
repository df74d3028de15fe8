#include "engine/action/CallBack.h"

namespace engine {

CallBack* CallBack::create(std::function<void()> fn) {
  auto* action = new CallBack(std::move(fn));
  action->autorelease();
  return action;
}

void CallBack::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  called_ = false;
}

void CallBack::update(float t) {
  if (t < 1.0f || called_ || !fn_) return;
  called_ = true;
  // Copy: the function may drop the last reference to this action.
  auto fn = fn_;
  fn();
}

CallBack* CallBack::clone() const { return create(fn_); }

}  // namespace engine
