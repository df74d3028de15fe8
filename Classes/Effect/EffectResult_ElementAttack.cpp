#include "Effect/EffectResult_ElementAttack.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectResult_ElementAttack::EffectResult_ElementAttack(DataRow& row)
    : Effect(row), rateRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectResult_ElementAttack::UpdateParam() {
  rate = ResolveFraction(rateRow);
  Effect::UpdateParam();
}
