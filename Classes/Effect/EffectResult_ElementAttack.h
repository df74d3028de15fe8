// What the five element attacks share: the damage rate, "SkillSet_Data1" resolved, in
// ten-thousandths (15000 gives 1.5).
#pragma once

#include "Effect/Effect.h"

class EffectResult_ElementAttack : public Effect {
 public:
  void UpdateParam() override;
  float GetRate() const { return rate; }

 protected:
  explicit EffectResult_ElementAttack(DataRow& row);

 private:
  int32_t rateRow;
  float rate = 0.0f;
};
