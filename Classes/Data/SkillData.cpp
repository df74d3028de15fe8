/*
 * Builds a skill with its own copy of an effect chain, which the effect table must be able to
 * supply at that moment. The cool-down is a computed copy: UpdateParam has to run after
 * construction and again after the talent values change, or the skill keeps its old figure.
 */
#include "Data/SkillData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Data/MyEffectDataMgr.h"
#include "Effect/Effect.h"
#include "Keep/MyTalentKeep.h"

SkillData::SkillData(DataRow& row)
    : Skill_Kind(static_cast<uint16_t>(row.GetKey(TableKey::Skill_Kind, 0xFFFF))),
      Skill_CD(row.GetInt(TableKey::Skill_CD)),
      Skill_Element(row.GetUint(TableKey::Skill_Element)),
      Skill_AnimTime(row.GetUint(TableKey::Skill_AnimTime)),
      coolDown(Effect::kUnlimitedTime),
      effect(MySingleton<MyEffectDataMgr>::GetInstance()->CloneData(row, TableKey::Skill_Set)),
      Skill_Type(row.GetInt(TableKey::Skill_Type)),
      Skill_Title(row.GetString(TableKey::Skill_Title)),
      Skill_Exp(row.GetString(TableKey::Skill_Exp)),
      Skill_StartAnim(row.GetString(TableKey::Skill_StartAnim)),
      Skill_EndAnim(row.GetString(TableKey::Skill_EndAnim)) {}

SkillData::~SkillData() = default;

void SkillData::UpdateParam() {
  // Intensify id 0 skips the lookup. A talent value of 15000 gives 1.5 seconds; dividing as float
  // keeps the fraction.
  coolDown = Skill_CD == 0 ? Effect::kUnlimitedTime
                           : static_cast<float>(MySingleton<MyTalentKeep>::GetInstance()->GetIntensifyValue(Skill_CD)) /
                                 10000.0f;
  if (effect) effect->UpdateParam();
}

void SkillData::PreloadItem() {
  if (effect) effect->PreloadItem();
}

void SkillData::ForEachReference(ReferenceVisitor& visit) const {
  visit.Reference(TableKey::Skill_CD, DataTarget::Intensify, Skill_CD);
  visit.Chain(TableKey::Skill_Set, effect.get(), true);
}
