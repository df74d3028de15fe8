#include "Effect/EffectState.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectState::EffectState(DataRow& row) : ReusableEffect(row), durationRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectState::UpdateParam() {
  duration = ResolveDuration(durationRow);
  Effect::UpdateParam();
}
