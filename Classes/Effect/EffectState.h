// What the five states share: a pooled node that holds a condition on the pass record's target for
// the duration "SkillSet_Data1" (0: until the target dies, held as -1024.0; otherwise resolved, in
// seconds). A play asks the target to accept the condition; an accepted state is bound to the
// target, which steps it, and its Done undoes the condition once. A refused state is done at once.
#pragma once

#include "Effect/ReusableEffect.h"

class Affectable;

class EffectState : public ReusableEffect {
 public:
  void UpdateOwnParam() override;
  /// Needs a target (otherwise warning 1011: no state, the chain goes on). Asks it to accept the
  /// condition and binds to it, or is done at once when it refuses; then hands the record on. True.
  bool Play(const EffectPassInfo& info) override;
  /// Undoes the condition on the target of the current play and frees the object.
  void Done() override;
  /// Drives the target (gale, gravity), then counts the timer down: false, after Done, once it has
  /// run out. An unlimited state never runs out.
  bool Step(float dt) override;

  float GetDuration() const { return duration; }
  float GetTimer() const { return timer; }

 protected:
  explicit EffectState(DataRow& row);

  /// Whether the record lets this state do its work at all; reports what it lacks.
  virtual bool CanPlay(const EffectPassInfo& info) const { return HasUnits(info, false, true); }
  /// Sets what the play needs before the target is asked: the timer, which is the duration here.
  virtual void Prepare() { timer = duration; }
  virtual bool Apply(Affectable& target) = 0;
  virtual void Undo(Affectable& target) = 0;
  /// Moves the target by one step's worth; nothing here.
  virtual void Drive(float) {}

  float timer = 0.0f;

 private:
  int32_t durationRow;
  float duration = 0.0f;
};
