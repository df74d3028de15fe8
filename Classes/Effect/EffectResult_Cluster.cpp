#include "Effect/EffectResult_Cluster.h"

#include "Base/Common.h"
#include "Battle/Affectable.h"
#include "Data/DataRow.h"

EffectResult_Cluster::EffectResult_Cluster(DataRow& row)
    : EffectKind(row), distanceRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectResult_Cluster::UpdateParam() {
  pullFactor = -static_cast<float>(Resolve(distanceRow));
  Effect::UpdateParam();
}

bool EffectResult_Cluster::Play(const EffectPassInfo& info) {
  if (HasUnits(info, false, true)) info.target->Push(info.direction.normalized() * pullFactor);
  return PlayNext(info);
}
