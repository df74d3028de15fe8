// The stateful skill effects bound to one unit: stepped by the unit every frame in binding order,
// dropped when they run out, and ended all at once when the unit dies, wins or flees. An effect
// bound during a step is stepped from the next frame on; ending them is safe against effects that
// call back into the unit.
#pragma once

#include <cstddef>
#include <vector>

class Affectable;
class ReusableEffect;

class BoundEffects {
 public:
  void Bind(ReusableEffect* effect);
  /// Steps every effect bound before the call while `unit`, their owner, lives; those that answer
  /// false are dropped. Once the unit is dead (an effect's step killed it) no further effect is
  /// stepped: they stay bound for the unit to end.
  void Step(const Affectable& unit, float dt);
  /// A step of the effects of `unit`: false, with every effect ended, when the unit is dead before
  /// the step or dies in it.
  bool StepWhileAlive(const Affectable& unit, float dt);
  /// Done() on every effect in order; the list is empty afterwards.
  void CleanAll();
  bool Empty() const { return effects.empty(); }
  size_t Size() const { return effects.size(); }

 private:
  std::vector<ReusableEffect*> effects;
};
