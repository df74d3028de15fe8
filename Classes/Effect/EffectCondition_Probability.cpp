/*
 * Chooses a branch by a fresh roll on each Play or Check, so the two can disagree for the same
 * node.
 */
#include "Effect/EffectCondition_Probability.h"

#include "Base/Common.h"
#include "Base/Random.h"
#include "Data/DataRow.h"

EffectCondition_Probability::EffectCondition_Probability(DataRow& row)
    : EffectKind(row), chanceRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectCondition_Probability::UpdateOwnParam() {
  chance = ClampRate(Resolve(chanceRow));
  branches.UpdateParam(true, true);
}

void EffectCondition_Probability::PreloadOwnItem() {
  // Skips a branch that can never be rolled: at 10000 no roll reaches the else-chain.
  branches.PreloadItem(chance != 0, chance <= 9999);
}

bool EffectCondition_Probability::Play(const EffectPassInfo& info) { return PlayBranch(Roll(), info); }

bool EffectCondition_Probability::Check(const EffectPassInfo& info) { return Roll() && CheckRest(info); }

// A chance of 2500 passes rolls 0 to 2499; 0 passes none and 10000 passes all.
bool EffectCondition_Probability::Roll() const { return NextRandom() % 10000 < chance; }
