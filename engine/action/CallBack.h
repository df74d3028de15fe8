// Calls a function once, at once; mostly a step of a sequence.
#pragma once

#include <functional>

#include "engine/action/FiniteTimeAction.h"

namespace engine {

/// The function may remove the target node, free it, or run and stop actions on it; the call-back
/// touches nothing after the call.
class CallBack : public FiniteTimeAction {
 public:
  static CallBack* create(std::function<void()> fn);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  CallBack* clone() const override;
  FiniteTimeAction* reverse() const override { return clone(); }

 protected:
  explicit CallBack(std::function<void()> fn) : FiniteTimeAction(0.0f), fn_(std::move(fn)) {}

 private:
  std::function<void()> fn_;
  bool called_ = false;
};

}  // namespace engine
