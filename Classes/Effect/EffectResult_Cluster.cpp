#include "Effect/EffectResult_Cluster.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectResult_Cluster::EffectResult_Cluster(DataRow& row)
    : EffectKind(row), distanceRow(row.GetInt(TableKey::SkillSet_Data1)) {}

void EffectResult_Cluster::UpdateParam() {
  pullFactor = -static_cast<float>(Resolve(distanceRow));
  Effect::UpdateParam();
}
