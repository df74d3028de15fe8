// Changes the target's scale from its value at the start to a given scale.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class ScaleTo : public FiniteTimeAction {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 private:
  ScaleTo(float duration, float sx, float sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}

  float startX_ = 1.0f, startY_ = 1.0f;
  float endX_, endY_;
};

}  // namespace engine
