// Moves the target in a straight line from where it stands to an absolute position.
#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Types.h"

namespace engine {

class MoveTo : public FiniteTimeAction {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveTo* clone() const override;

 private:
  MoveTo(float duration, const Vec2& position) : FiniteTimeAction(duration), end_(position) {}

  Vec2 start_;
  Vec2 end_;
};

}  // namespace engine
