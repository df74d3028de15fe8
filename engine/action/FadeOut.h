// Fades the target to fully transparent; its reverse is a fade-in of the same duration.
#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FiniteTimeAction* reverse() const override;

 protected:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
