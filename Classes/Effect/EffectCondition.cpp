/*
 * Gives conditions their two branches: PlayBranch runs the chosen one and then passes on the rest,
 * while CheckRest asks the next node.
 */
#include "Effect/EffectCondition.h"

#include "Base/Common.h"
#include "Mgr/MyItemMgr.h"

EffectCondition::EffectCondition(DataRow& row)
    : Effect(row), branches(row, TableKey::SkillSet_Data2, TableKey::SkillSet_Data3) {}

Effect* EffectCondition::CloneNode() const {
  auto* copy = static_cast<EffectCondition*>(Clone());
  // Clone leaves the copy sharing this node's sub-chains; a deep clone must own its own.
  copy->branches.CloneDeep();
  return copy;
}

void EffectCondition::ForEachReference(ReferenceVisitor& visit, const char* key) const {
  branches.ForEachReference(visit, key);
}

bool EffectCondition::PlayBranch(bool takeThen, const EffectPassInfo& info) const {
  if (Effect* branch = takeThen ? branches.GetFirst() : branches.GetSecond())
    MySingleton<MyItemMgr>::GetInstance()->LinkEffect(branch, info);
  // The branch has already finished through LinkEffect, so the rest can safely be left as this
  // node's last act.
  return PassOn(info);
}

bool EffectCondition::CheckRest(const EffectPassInfo& info) const {
  return GetNext() ? GetNext()->Check(info) : true;
}
