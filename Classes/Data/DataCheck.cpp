#include "Data/DataCheck.h"

#include <set>

#include "Base/Common.h"
#include "Data/MyAchieveDataMgr.h"
#include "Data/MyAnimDataMgr.h"
#include "Data/MyAudioDataMgr.h"
#include "Data/MyCreationDataMgr.h"
#include "Data/MyGiftDataMgr.h"
#include "Data/MyIntensifyDataMgr.h"
#include "Data/MyMissionDataMgr.h"
#include "Data/MyMonsterDataMgr.h"
#include "Data/MyPetBaseDataMgr.h"
#include "Data/MyPropDataMgr.h"
#include "Data/MySkillDataMgr.h"
#include "Data/MySkillLevelDataMgr.h"
#include "Data/MyStageDataMgr.h"
#include "Data/MyTalentDataMgr.h"
#include "Data/MyTaskDataMgr.h"
#include "Data/MyTreasureDataMgr.h"
#include "Effect/EffectAnim.h"
#include "Effect/EffectCondition.h"
#include "Effect/EffectRepeat.h"
#include "Effect/EffectResult_Creation.h"
#include "Effect/EffectSound.h"
#include "Effect/Gift_DataChange.h"
#include "Effect/Gift_DataRateChange.h"
#include "Effect/Gift_SkillEnhance.h"

namespace {
constexpr int32_t kFirstTrigger = EFFECT_TRIGGER_TOUCH;
constexpr int32_t kLastTrigger = EFFECT_TRIGGER_HURT;

template <class T>
T* Table() {
  return MySingleton<T>::GetInstance();
}

bool HasIntensify(int32_t id) { return id <= 0 || Table<MyIntensifyDataMgr>()->HasData(static_cast<uint16_t>(id)); }

/// Calls `visit` with every leaf number of `group`.
template <class Visit>
void ForEachLeaf(const DataGroup<uint16_t>& group, Visit&& visit) {
  if (!group.IsGroup()) {
    if (group.GetSize() == 1) visit(group.Random());
    return;
  }
  for (uint8_t i = 0; i < group.GetSize(); ++i) ForEachLeaf(group[i], visit);
}
}  // namespace

uint32_t DataCheck::Run() {
  DataCheck check;
  check.CheckTalents();
  check.CheckGifts();
  check.CheckSkills();
  check.CheckSkillLevels();
  check.CheckCreations();
  check.CheckPets();
  check.CheckMonsters();
  check.CheckStages();
  check.CheckRewards();
  check.CheckAchievements();
  return check.problems;
}

void DataCheck::Report(const char* table, int64_t row, const char* key, const std::string& problem) {
  Report(table, std::to_string(row), key, problem);
}

void DataCheck::Report(const char* table, const std::string& row, const char* key, const std::string& problem) {
  ++problems;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "DataCheck %s row %s key %s %s", table, row.c_str(), key,
                                            problem.c_str());
}

void DataCheck::CheckTalents() {
  for (const auto& [id, talent] : Table<MyTalentDataMgr>()->GetMap()) {
    for (size_t i = 0; i < talent->gifts.size(); ++i) {
      if (!talent->gifts[i])
        Report(MyTalentDataMgr::kPath, id, TableKey::Talent_Type,
               "names gift " + std::to_string(talent->giftIds[i]) + ", which " + MyGiftDataMgr::kPath + " lacks");
    }
    if (talent->Talent_Skills != 0 && !Table<MySkillDataMgr>()->HasData(talent->Talent_Skills))
      Report(MyTalentDataMgr::kPath, id, TableKey::Talent_Skills,
             "names skill " + std::to_string(talent->Talent_Skills) + ", which " + MySkillDataMgr::kPath + " lacks");
  }
}

void DataCheck::CheckGifts() {
  for (const auto& [id, gift] : Table<MyGiftDataMgr>()->GetMap()) {
    uint16_t intensify = 0;
    if (const auto* change = dynamic_cast<const Gift_DataChange*>(gift)) intensify = change->GetTarget();
    if (const auto* rate = dynamic_cast<const Gift_DataRateChange*>(gift)) intensify = rate->GetTarget();
    if (intensify != 0 && !HasIntensify(intensify))
      Report(MyGiftDataMgr::kPath, id, TableKey::Gift_Data1,
             "names intensify type " + std::to_string(intensify) + ", which " + MyIntensifyDataMgr::kPath + " lacks");
    const auto* enhance = dynamic_cast<const Gift_SkillEnhance*>(gift);
    if (enhance && !Table<MySkillDataMgr>()->HasData(enhance->GetSkillKind()))
      Report(MyGiftDataMgr::kPath, id, TableKey::Gift_Data1,
             "names skill " + std::to_string(enhance->GetSkillKind()) + ", which " + MySkillDataMgr::kPath + " lacks");
  }
}

void DataCheck::CheckSkills() {
  for (const auto& [kind, skill] : Table<MySkillDataMgr>()->GetMap()) {
    if (!HasIntensify(skill->Skill_CD))
      Report(MySkillDataMgr::kPath, kind, TableKey::Skill_CD,
             "names intensify type " + std::to_string(skill->Skill_CD) + ", which " + MyIntensifyDataMgr::kPath +
                 " lacks");
    CheckChain(skill->effect, MySkillDataMgr::kPath, kind, TableKey::Skill_Set, true);
  }
}

void DataCheck::CheckSkillLevels() {
  auto* skills = Table<MySkillDataMgr>();
  for (const auto& [key, level] : Table<MySkillLevelDataMgr>()->GetMap()) {
    if (!skills->HasData(level->SkillLv_Kind))
      Report(MySkillLevelDataMgr::kPath, key, TableKey::SkillLv_Kind,
             "names skill " + std::to_string(level->SkillLv_Kind) + ", which " + MySkillDataMgr::kPath + " lacks");
    for (const SkillLevelData::IntensifyBase& base : level->bases) {
      if (!HasIntensify(base.type))
        Report(MySkillLevelDataMgr::kPath, key, TableKey::SkillLv_Data,
               "names intensify type " + std::to_string(base.type) + ", which " + MyIntensifyDataMgr::kPath + " lacks");
    }
  }
}

void DataCheck::CheckCreations() {
  for (const auto& [id, creation] : Table<MyCreationDataMgr>()->GetMap()) {
    const std::pair<const char*, int32_t> params[] = {{TableKey::SkillRes_Speed, creation->SkillRes_Speed},
                                                      {TableKey::SkillRes_Time, creation->SkillRes_Time},
                                                      {TableKey::SkillRes_Collide, creation->SkillRes_Collide}};
    for (const auto& [key, value] : params) {
      if (!HasIntensify(value))
        Report(MyCreationDataMgr::kPath, id, key,
               "names intensify type " + std::to_string(value) + ", which " + MyIntensifyDataMgr::kPath + " lacks");
    }
    for (const Effect* chain : creation->chains) CheckChain(chain, MyCreationDataMgr::kPath, id, TableKey::SkillRes_Set, true);
  }
}

void DataCheck::CheckChain(const Effect* chain, const char* table, int64_t row, const char* key, bool needTrigger) {
  if (!chain) return;
  int32_t head = chain->GetType();
  if (needTrigger && (head < kFirstTrigger || head > kLastTrigger))
    Report(table, row, key, "holds a chain headed by effect type " + std::to_string(head) + ", not a trigger");
  for (const Effect* node = chain; node; node = node->GetNext()) CheckNode(node, table, row, key);
}

void DataCheck::CheckNode(const Effect* node, const char* table, int64_t row, const char* key) {
  if (const auto* creation = dynamic_cast<const EffectResult_Creation*>(node)) {
    if (!Table<MyCreationDataMgr>()->HasData(creation->GetCreationID()))
      Report(table, row, key,
             "names creation " + std::to_string(creation->GetCreationID()) + ", which " + MyCreationDataMgr::kPath +
                 " lacks");
  } else if (const auto* anim = dynamic_cast<const EffectAnim*>(node)) {
    if (!Table<MyAnimDataMgr>()->HasData(anim->GetAnimID()))
      Report(table, row, key,
             "names animation " + std::to_string(anim->GetAnimID()) + ", which " + MyAnimDataMgr::kPath + " lacks");
  } else if (const auto* sound = dynamic_cast<const EffectSound*>(node)) {
    if (!Table<MyAudioDataMgr>()->HasData(sound->GetSoundID()))
      Report(table, row, key,
             "names sound " + std::to_string(sound->GetSoundID()) + ", which " + MyAudioDataMgr::kPath + " lacks");
  } else if (const auto* condition = dynamic_cast<const EffectCondition*>(node)) {
    CheckChain(condition->GetThenChain(), table, row, key, false);
    CheckChain(condition->GetElseChain(), table, row, key, false);
  } else if (const auto* repeat = dynamic_cast<const EffectRepeat*>(node)) {
    CheckChain(repeat->GetBody(), table, row, key, false);
    CheckChain(repeat->GetCondition(), table, row, key, false);
  }
}

void DataCheck::CheckPets() {
  auto* talents = Table<MyTalentDataMgr>();
  std::set<uint16_t> groups;
  for (const auto& entry : talents->GetMap()) groups.insert(entry.second->Talent_Group);
  for (const auto& [id, pet] : Table<MyPetBaseDataMgr>()->GetMap()) {
    ForEachLeaf(pet->greenTalents, [&, petId = id](uint16_t talent) {
      if (!talents->HasData(talent))
        Report(MyPetBaseDataMgr::kPath, petId, TableKey::Demon_GreenTalent,
               "names talent " + std::to_string(talent) + ", which " + MyTalentDataMgr::kPath + " lacks");
    });
    ForEachLeaf(pet->greenGroupTalents, [&, petId = id](uint16_t group) {
      if (group == 0 || !groups.count(group))
        Report(MyPetBaseDataMgr::kPath, petId, TableKey::Demon_GreenGroupTalent,
               "names talent group " + std::to_string(group) + ", which no row of " + MyTalentDataMgr::kPath + " has");
    });
  }
}

void DataCheck::CheckMonsters() {
  for (const auto& [id, monster] : Table<MyMonsterDataMgr>()->GetMap()) {
    if (monster->creationId != 0 && !Table<MyCreationDataMgr>()->HasData(monster->creationId))
      Report(MyMonsterDataMgr::kPath, id, TableKey::Monster_ResID,
             "names creation " + std::to_string(monster->creationId) + ", which " + MyCreationDataMgr::kPath + " lacks");
  }
}

void DataCheck::CheckStages() {
  auto* monsters = Table<MyMonsterDataMgr>();
  const std::pair<const char*, const char*> keys[] = {{TableKey::Level_Monster1, TableKey::Level_SpecialMonster1},
                                                      {TableKey::Level_Monster2, TableKey::Level_SpecialMonster2},
                                                      {TableKey::Level_Monster3, TableKey::Level_SpecialMonster3}};
  for (const auto& [id, stage] : Table<MyStageDataMgr>()->GetMap()) {
    for (size_t w = 0; w < stage->waves.size(); ++w) {
      const WaveData& wave = stage->waves[w];
      bool anyKnown = false;
      for (uint16_t monster : wave.monsterIds) {
        if (monsters->HasData(monster)) {
          anyKnown = true;
        } else {
          Report(MyStageDataMgr::kPath, id, keys[w].first,
                 "names monster " + std::to_string(monster) + ", which " + MyMonsterDataMgr::kPath + " lacks");
        }
      }
      if (!wave.monsterIds.empty() && !anyKnown)
        Report(MyStageDataMgr::kPath, id, keys[w].first, "names no monster the battle can spawn");
      for (uint16_t monster : wave.specialIds) {
        if (!monsters->HasData(monster))
          Report(MyStageDataMgr::kPath, id, keys[w].second,
                 "names monster " + std::to_string(monster) + ", which " + MyMonsterDataMgr::kPath + " lacks");
      }
    }
  }
}

void DataCheck::CheckItem(int32_t item, const char* table, const std::string& row, const char* key) {
  if (item < 0 || item > 0xFFFF || !Table<MyPropDataMgr>()->HasData(static_cast<uint16_t>(item)))
    Report(table, row, key, "names item " + std::to_string(item) + ", which " + MyPropDataMgr::kPath + " lacks");
}

void DataCheck::CheckRewards() {
  for (const auto& [type, group] : Table<MyTreasureDataMgr>()->GetMap()) {
    if (group.totalWeight == 0) Report(MyTreasureDataMgr::kPath, type, TableKey::Tbox_Data, "weights add up to 0");
    for (const auto& row : group.rows) CheckItem(row->item, MyTreasureDataMgr::kPath, std::to_string(type), TableKey::Tbox_ItemID);
  }
  for (const auto& [id, task] : Table<MyTaskDataMgr>()->GetMap())
    CheckItem(task->awardItem, MyTaskDataMgr::kPath, std::to_string(id), TableKey::Mission_ItemID);
  for (const auto& [key, achieve] : Table<MyAchieveDataMgr>()->GetMap())
    CheckItem(achieve->awardItem, MyAchieveDataMgr::kPath, std::to_string(key), TableKey::Achievement_AwardType);
  for (const auto& [id, event] : Table<MyMissionDataMgr>()->GetMap()) {
    for (const MissionStageData& award : event->awards)
      CheckItem(award.item, MyMissionDataMgr::kPath, id, TableKey::EventAwards);
  }
}

void DataCheck::CheckAchievements() {
  const auto& rows = Table<MyAchieveDataMgr>()->GetMap();
  for (const auto& [key, achieve] : rows) {
    bool first = achieve->level == 1;
    if (!first && !rows.count(key - 1))
      Report(MyAchieveDataMgr::kPath, key, TableKey::Achievement_Level,
             "is " + std::to_string(achieve->level) + " but level " + std::to_string(achieve->level - 1) +
                 " of its type is missing, so it is never reached");
  }
}
