// Moves the target along a cubic Bezier curve from where it stands to an absolute end point.
#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Types.h"

namespace engine {

/// The two control points and the end point, all in the target's parent space.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

/// At progress 1 the target stands exactly on the end point.
class BezierTo : public FiniteTimeAction {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  BezierTo* clone() const override;
  const BezierConfig& getConfig() const { return config_; }

 private:
  BezierTo(float duration, const BezierConfig& config) : FiniteTimeAction(duration), config_(config) {}

  BezierConfig config_;
  Vec2 start_;
};

}  // namespace engine
