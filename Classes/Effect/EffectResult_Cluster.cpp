/*
 * A direction of (0, 5) and a resolved distance of 30 push the target by (0, -30). A missing
 * target skips only the push, not the rest of the chain.
 */
#include "Effect/EffectResult_Cluster.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/DataRow.h"

EffectResult_Cluster::EffectResult_Cluster(DataRow& row)
    : EffectKind(row), distanceRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectResult_Cluster::UpdateOwnParam() {
  pullFactor = -static_cast<float>(Resolve(distanceRow));
}

bool EffectResult_Cluster::Play(const EffectPassInfo& info) {
  if (HasUnits(info, false, true)) info.target->Push(info.direction.normalized() * pullFactor);
  return PassOn(info);
}
