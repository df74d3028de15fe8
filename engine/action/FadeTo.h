// Changes the target's opacity from its value at the start to a given opacity.
#pragma once

#include <cstdint>

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class FadeTo : public FiniteTimeAction {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;
  uint8_t getToOpacity() const { return to_; }

 protected:
  FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), to_(opacity) {}

 private:
  uint8_t from_ = 255;
  uint8_t to_;
};

}  // namespace engine
