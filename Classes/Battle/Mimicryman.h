// The bonus runner: monster kind 10001, at most once per battle. It never attacks; it runs in
// straight lines, bouncing in a new random direction off the player line and the move edges. Its
// first blow makes it flee four times as fast; unless it is killed within 10 s it escapes. Killed,
// it counts as a kill with its money and wins the battle's treasure box. Not pooled.
#pragma once

#include <cstdint>

#include "Battle/WalkerUnit.h"

class Mimicryman : public WalkerUnit {
 public:
  static constexpr int kTag = 10012;
  static constexpr int32_t kCamp = 848;
  static constexpr int32_t kContactMask = 15;

  /// A new runner holding one reference for its owner; error 1002 "Mimicryman::Create fail".
  static Mimicryman* Create();
  ~Mimicryman() override;

  bool Init() override { return walker.Init(this, "Mimicryman::Init fial, Node init fail"); }
  void SetData() override;
  /// Off a move edge or the player line: a new wander direction (four times as fast while
  /// fleeing). Always accepted.
  bool OnHit(Affectable* other) override;
  int GetType() const override { return AffectableType_Mimicryman; }
  void SetAffectable() override;
  /// It cannot be blinded: false.
  bool AddBlindCount(int8_t) override { return false; }
  bool Step(float dt) override;
  /// Killed: the kill, then the treasure box, then "Die".
  void SetDead(const SkillData* skill) override;
  using WalkerUnit::SetDead;
  /// Escaped: counted off without a kill, "Flee".
  void SetFlee();
  void SetWin();

  /// The first blow sends it fleeing.
  void DelBlood(const EffectPassInfo& info, int d) override;
  void PlayAction(ActionType a) override;
  void FinishActionCallback() override;

  float GetFleeTimer() const { return fleeTimer; }

 protected:
  Mimicryman();

 private:
  friend class ReusableNode;
  /// Camp 0, body off, bar gone.
  void Stop();

  float fleeTimer = kTimerOff;
};
