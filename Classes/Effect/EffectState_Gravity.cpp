#include "Effect/EffectState_Gravity.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectState_Gravity::EffectState_Gravity(DataRow& row)
    : EffectKind(row), speedRow(row.GetInt(TableKey::SkillSet_Data2)) {}

void EffectState_Gravity::UpdateParam() {
  speedFactor = -static_cast<float>(Resolve(speedRow));
  EffectState::UpdateParam();
}
