// Branches at random: the then-chain with the chance "SkillSet_Data1" (resolved, in
// ten-thousandths, kept to 0..10000), the else-chain otherwise.
#pragma once

#include "Effect/EffectCondition.h"
#include "Effect/EffectKind.h"

class EffectCondition_Probability final
    : public EffectKind<EffectCondition_Probability, EffectCondition, EFFECT_CONDITION_PROBABILITY> {
 public:
  explicit EffectCondition_Probability(DataRow& row);

  /// Resolves the chance, then both branches.
  void UpdateOwnParam() override;
  /// The then-chain unless the chance is 0, the else-chain unless it is 10000.
  void PreloadOwnItem() override;
  /// Rolls the generator: the then-chain when the roll (0 to 9999) is below the chance.
  bool Play(const EffectPassInfo& info) override;
  /// A new roll: false when it is not below the chance, else the rest of the chain's answer.
  bool Check(const EffectPassInfo& info) override;
  uint16_t GetChance() const { return chance; }

 private:
  bool Roll() const;
  int32_t chanceRow;
  uint16_t chance = 0;
};
