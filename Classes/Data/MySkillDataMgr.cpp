/*
 * Searches skills by code or kind and passes refresh and preload calls on to the rows.
 */
#include "Data/MySkillDataMgr.h"

#include "Keep/MySkillKeep.h"

// Scans the table and returns the first match, or the default row without a warning.
const SkillData* MySkillDataMgr::GetDataWithCode(uint32_t code) const {
  for (const auto& [kind, skill] : table.GetMap()) {
    if (skill->Skill_Element == code) return skill.get();
  }
  return table.GetDefault();
}

void MySkillDataMgr::GetSkillCodeVec(std::vector<SkillCodeData>& out) const {
  for (const auto& [kind, skill] : table.GetMap()) {
    // Skills with code 0 are left out; results are appended to what `out` already holds.
    if (skill->Skill_Element != 0) out.push_back({skill->Skill_Title, kind, skill->Skill_Element});
  }
}

void MySkillDataMgr::GetSkillCodeData(uint16_t kind, SkillCodeData& out) const {
  const SkillData* skill = table.Find(kind);
  // An unknown kind leaves `out` unchanged.
  if (skill) out = {skill->Skill_Title, kind, skill->Skill_Element};
}

void MySkillDataMgr::UpdateParam() {
  for (auto& entry : table.GetRows()) entry.second->UpdateParam();
}

void MySkillDataMgr::PreloadItem() {
  auto* skills = MySingleton<MySkillKeep>::GetInstance();
  for (auto& [kind, skill] : table.GetRows()) {
    // Skills at work level 0 are not preloaded.
    if (skills->GetSkillWorkLv(kind) != 0) skill->PreloadItem();
  }
}
