#include "Effect/EffectTarget_Camp.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectTarget_Camp::EffectTarget_Camp(DataRow& row)
    : EffectTarget(row), campMask(row.GetInt(TableKey::SkillSet_Data2)) {}
