/*
 * Chooses a branch by a talent tag cached in UpdateOwnParam, so a tag that changes later has no
 * effect until that runs again.
 */
#include "Effect/EffectCondition_Tag.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Keep/MyTalentKeep.h"

EffectCondition_Tag::EffectCondition_Tag(DataRow& row)
    : EffectKind(row), tagId(static_cast<uint16_t>(row.GetInt(TableKey::SkillSet_Data1))) {}

void EffectCondition_Tag::UpdateOwnParam() {
  tagPresent = MySingleton<MyTalentKeep>::GetInstance()->GetTag(tagId);
  // The other branch keeps its old parameters, which is fine because Play cannot reach it while
  // the cached tag stands.
  branches.UpdateParam(tagPresent, !tagPresent);
}

void EffectCondition_Tag::PreloadOwnItem() {
  branches.PreloadItem(tagPresent, !tagPresent);
}

bool EffectCondition_Tag::Play(const EffectPassInfo& info) { return PlayBranch(tagPresent, info); }

bool EffectCondition_Tag::Check(const EffectPassInfo& info) { return tagPresent && CheckRest(info); }
