// What the five element attacks share: the damage rate, "SkillSet_Data1" resolved, in
// ten-thousandths (15000 gives 1.5), and the play: the source's damage of the element against the
// target, times the rate and truncated, handed to the target with the whole record.
#pragma once

#include "Effect/Effect.h"

class Affectable;

class EffectResult_ElementAttack : public Effect {
 public:
  void UpdateOwnParam() override;
  /// Needs a source and a target (otherwise warning 1011 and no damage); then hands the incoming
  /// record on.
  bool Play(const EffectPassInfo& info) override;
  float GetRate() const { return rate; }

 protected:
  using MakeDamage = int (Affectable::*)(Affectable*);
  using TakeDamage = void (Affectable::*)(const EffectPassInfo&, int);
  EffectResult_ElementAttack(DataRow& row, MakeDamage make, TakeDamage take);

 private:
  int32_t rateRow;
  float rate = 0.0f;
  MakeDamage make;
  TakeDamage take;
};
