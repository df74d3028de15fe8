#include "Effect/EffectTarget_Circle.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectTarget_Circle::EffectTarget_Circle(DataRow& row)
    : EffectKind(row), radiusRow(row.GetInt(TableKey::SkillSet_Data3)) {}

void EffectTarget_Circle::UpdateParam() {
  radius = static_cast<float>(Resolve(radiusRow));
  radiusSquared = radius * radius;
  EffectTarget::UpdateParam();
}
