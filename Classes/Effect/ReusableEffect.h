// Base of the effect kinds that live on after their play (states, repeats, animations, sounds):
// each play takes a pooled copy of the chain node, which carries the play's timers and returns to
// its pool when Done runs.
#pragma once

#include "Effect/Effect.h"
#include "Effect/ReusableItem.h"
#include "Mgr/Stepable.h"

class ReusableEffect : public Effect, public ReusableItem, public Stepable {
 public:
  bool IsNeedClone() const override { return true; }
  /// Ends the current play and frees the object.
  virtual void Done();
  /// Advances the play; false when it has finished. Kinds whose timing is not built yet report
  /// warning 1004 and finish.
  bool Step(float dt) override;

 protected:
  explicit ReusableEffect(DataRow& row) : Effect(row) {}
};
