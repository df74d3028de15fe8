#include "Effect/EffectRepeat.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

EffectRepeat::EffectRepeat(DataRow& row)
    : EffectKind(row),
      firstDelayRow(row.GetInt(TableKey::SkillSet_Data1)),
      intervalRow(row.GetInt(TableKey::SkillSet_Data2)),
      countRow(row.GetInt(TableKey::SkillSet_Data3)),
      chains(row, TableKey::SkillSet_Data4, TableKey::SkillSet_Data5) {
  if (!chains.GetFirst()) MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "EffectRepeat unspport result is empty");
}

Effect* EffectRepeat::DeepClone() const {
  auto* copy = static_cast<EffectRepeat*>(Effect::DeepClone());
  copy->chains.CloneDeep();
  return copy;
}

void EffectRepeat::ForEachReference(ReferenceVisitor& visit, const char* key) const {
  chains.ForEachReference(visit, key);
}


void EffectRepeat::UpdateParam() {
  firstDelay = ResolveFraction(firstDelayRow);
  interval = ResolveFraction(intervalRow);
  count = ResolveCount(countRow);
  chains.UpdateParam(true, true);
  Effect::UpdateParam();
}

void EffectRepeat::PreloadItem() {
  chains.PreloadItem(true, false);
  Effect::PreloadItem();
}
