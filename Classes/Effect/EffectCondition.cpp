#include "Effect/EffectCondition.h"

#include "Base/Common.h"

EffectCondition::EffectCondition(DataRow& row)
    : Effect(row), branches(row, TableKey::SkillSet_Data2, TableKey::SkillSet_Data3) {}

Effect* EffectCondition::DeepClone() const {
  auto* copy = static_cast<EffectCondition*>(Effect::DeepClone());
  copy->branches.CloneDeep();
  return copy;
}

void EffectCondition::ForEachReference(ReferenceVisitor& visit, const char* key) const {
  branches.ForEachReference(visit, key);
}


