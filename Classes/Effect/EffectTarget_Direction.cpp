#include "Effect/EffectTarget_Direction.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectTarget_Direction::EffectTarget_Direction(DataRow& row)
    : EffectKind(row), stepRow(row.GetInt(TableKey::SkillSet_Data2)) {}

void EffectTarget_Direction::UpdateParam() {
  step = static_cast<int16_t>(Resolve(stepRow));
  EffectTarget::UpdateParam();
}
