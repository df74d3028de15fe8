// Moves the target in a straight line by a delta from where it stands; its reverse moves back.
#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public FiniteTimeAction {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;
  FiniteTimeAction* reverse() const override;

 private:
  MoveBy(float duration, const Vec2& delta) : FiniteTimeAction(duration), delta_(delta) {}

  Vec2 start_;
  Vec2 delta_;
};

}  // namespace engine
