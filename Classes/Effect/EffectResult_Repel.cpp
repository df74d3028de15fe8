/*
 * Builds the push vector in UpdateOwnParam, so the record's direction plays no part: a resolved
 * distance of 40 pushes by (0, 40).
 */
#include "Effect/EffectResult_Repel.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/DataRow.h"

EffectResult_Repel::EffectResult_Repel(DataRow& row)
    : EffectKind(row), distanceRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectResult_Repel::UpdateOwnParam() {
  push = engine::Vec2(0.0f, static_cast<float>(Resolve(distanceRow)));
}

bool EffectResult_Repel::Play(const EffectPassInfo& info) {
  if (HasUnits(info, false, true)) info.target->Push(push);
  return PassOn(info);
}
