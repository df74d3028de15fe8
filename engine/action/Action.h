// Base of everything a node can run over time: fades, moves, sequences, timelines.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// An action changes its target node frame by frame until it is done. The action manager steps it
/// while the target is running and not paused. An action object can be run again once it has
/// finished or been stopped: starting resets its progress.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  /// A fresh copy of the description (never of callbacks bound to an owner), not started;
  /// autoreleased.
  virtual Action* clone() const = 0;
  /// Binds the action to `target` and resets its progress.
  virtual void startWithTarget(Node* target);
  /// Advances by `dt` seconds.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  /// Unbinds from the target; the action touches the node no more.
  virtual void stop();

  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  /// Bumped at every start, so that code running inside a callback can tell a restart happened.
  unsigned getStartCount() const { return startCount_; }

 protected:
  Action() = default;

 private:
  Node* target_ = nullptr;
  int tag_ = kInvalidTag;
  unsigned startCount_ = 0;
};

}  // namespace engine
