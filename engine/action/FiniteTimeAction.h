// An action with a fixed duration, driven by its progress from 0 to 1.
#pragma once

#include "engine/action/Action.h"

namespace engine {

/// Subclasses implement update(t) for a progress t in [0, 1]; a duration of 0 completes on the
/// first step. Progress is summed in double precision and snaps to 1 within a small epsilon, so an
/// action of n frames' length ends exactly on its n-th frame.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  /// Applies the state at progress t (1 = the end state exactly).
  virtual void update(float t) = 0;
  /// The action that undoes this one, autoreleased; null (after a log entry) when it has none.
  virtual FiniteTimeAction* reverse() const;
  FiniteTimeAction* clone() const override = 0;

  /// Slack for comparing summed frame times with durations.
  static constexpr double kTimeEpsilon = 1e-5;

 protected:
  explicit FiniteTimeAction(float duration);

 private:
  float duration_;
  double elapsed_ = 0.0;
  bool done_ = false;
};

}  // namespace engine
