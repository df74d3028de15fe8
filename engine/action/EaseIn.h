// Runs an inner action with its progress bent to t^rate (slow start for rates above 1).
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class EaseIn : public FiniteTimeAction {
 public:
  /// Null when `inner` is null.
  static EaseIn* create(FiniteTimeAction* inner, float rate);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  EaseIn* clone() const override;
  /// The eased reverse of the inner action with the inverse rate; null when it has no reverse.
  FiniteTimeAction* reverse() const override;
  float getRate() const { return rate_; }

 private:
  EaseIn(FiniteTimeAction* inner, float rate);

  RefPtr<FiniteTimeAction> inner_;
  float rate_;
};

}  // namespace engine
