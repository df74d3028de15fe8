#include "Effect/EffectCondition_Probability.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectCondition_Probability::EffectCondition_Probability(DataRow& row)
    : EffectKind(row), chanceRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectCondition_Probability::UpdateParam() {
  chance = ClampRate(Resolve(chanceRow));
  branches.UpdateParam(true, true);
  Effect::UpdateParam();
}

void EffectCondition_Probability::PreloadItem() {
  branches.PreloadItem(chance != 0, chance <= 9999);
  Effect::PreloadItem();
}
