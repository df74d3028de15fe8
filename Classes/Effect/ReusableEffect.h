// Base of the effect kinds that live on after their play (states, repeats, animations, sounds):
// each play takes a pooled copy of the chain node, which carries the play's timers and returns to
// its pool when Done runs. A copy waiting on its timers is stepped by its target unit (bound to it)
// or by the frame clock; Done runs exactly once per play, from the play itself, from Step (which
// then answers false) or from the target at its death.
#pragma once

#include <cstdint>

#include "Effect/Effect.h"
#include "Effect/ReusableItem.h"
#include "Mgr/Stepable.h"

class ReusableEffect : public Effect, public ReusableItem, public Stepable {
 public:
  /// A copy's play marks are its own: copying parameters never carries them over.
  ReusableEffect(const ReusableEffect& from) : Effect(from), ReusableItem(from), Stepable(from) {}
  ReusableEffect& operator=(const ReusableEffect& from) {
    Effect::operator=(from);
    return *this;
  }

  bool IsNeedClone() const override { return true; }
  /// Ends the current play and frees the object.
  virtual void Done();
  /// Advances the play by dt seconds; false when it has finished and must be dropped.
  bool Step(float dt) override = 0;

 protected:
  explicit ReusableEffect(DataRow& row) : Effect(row) {}

  /// Marks the start of a play; the mark tells a later moment whether the object still serves it.
  uint32_t BeginPlay() { return ++playMark; }
  /// Whether the object is still in use for the play of `mark` (its target may have ended it
  /// meanwhile, and another play may have taken it again).
  bool IsPlaying(uint32_t mark) const { return IsUsing() && playMark == mark; }
  /// Plays the rest of the chain with a copy of `record`, taken first: the play may free this object
  /// and another play may take it and overwrite its members.
  void HandOn(const EffectPassInfo& record) const;
  /// Waits on the target of the pass record, when it has one, else on the frame clock; a target that
  /// is dead already ends the play (Done) instead.
  void Wait();

 private:
  uint32_t playMark = 0;
};
