/*
 * Resolves the row's count on each UpdateOwnParam; until then the count is 0.
 */
#include "Effect/EffectTarget.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectTarget::EffectTarget(DataRow& row) : Effect(row), countRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectTarget::UpdateOwnParam() {
  count = ResolveCount(countRow);
}
