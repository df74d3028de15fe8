// Fades the target to fully opaque; its reverse is a fade-out of the same duration.
#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  FiniteTimeAction* reverse() const override;

 protected:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
