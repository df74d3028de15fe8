// Multiplies the pass record's target's speed by the rate "SkillSet_Data2" (resolved, in
// ten-thousandths) for the duration.
#pragma once

#include "Battle/Affectable.h"
#include "Effect/EffectKind.h"
#include "Effect/EffectState.h"

class EffectState_Slow final : public EffectKind<EffectState_Slow, EffectState, EFFECT_STATE_SLOW> {
 public:
  explicit EffectState_Slow(DataRow& row);

  /// Resolves the rate. A rate of 0, whose undo would divide by 0, is refused with warning 1011:
  /// the node then passes the chain on without slowing.
  void UpdateOwnParam() override;
  float GetRate() const { return rate; }

 protected:
  /// A state of rate 0 (refused at UpdateParam) passes the chain on without slowing.
  bool CanPlay(const EffectPassInfo& info) const override;
  bool Apply(Affectable& target) override { return target.MulSpeedBuff(rate); }
  void Undo(Affectable& target) override { target.MulSpeedBuff(1.0f / rate); }

 private:
  int32_t rateRow;
  float rate = 0.0f;
};
