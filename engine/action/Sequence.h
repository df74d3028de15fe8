// Runs finite actions one after another; its duration is the sum of theirs.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/FiniteTimeAction.h"

namespace engine {

/// Each step starts (and at its end finishes) every child whose turn the elapsed time has reached,
/// so zero-length children (call-backs) run exactly when the time before them has passed. A child
/// that stops the sequence (say by stopping its node's actions or freeing the node) ends the walk.
/// The children are shared, not copied: the same child may appear in sequences run one after
/// another.
class Sequence : public FiniteTimeAction {
 public:
  /// Null entries are skipped; an empty list gives an empty sequence of length 0.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Sequence* clone() const override;
  /// The reversed children in reverse order; null when a child has no reverse.
  FiniteTimeAction* reverse() const override;
  size_t size() const { return children_.size(); }

 private:
  struct Child {
    RefPtr<FiniteTimeAction> action;
    double start;
    bool started = false;
    bool finished = false;
  };

  Sequence(std::vector<Child> children, float duration);
  static Sequence* build(const std::vector<FiniteTimeAction*>& actions);

  std::vector<Child> children_;
};

}  // namespace engine
