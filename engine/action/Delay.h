// Waits for its duration and changes nothing; its own reverse.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class Delay : public FiniteTimeAction {
 public:
  static Delay* create(float duration);
  void update(float) override {}
  Delay* clone() const override;
  FiniteTimeAction* reverse() const override { return clone(); }

 protected:
  explicit Delay(float duration) : FiniteTimeAction(duration) {}
};

}  // namespace engine
