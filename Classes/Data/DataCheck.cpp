/*
 * Goes through the loaded tables and warns about rows that name something another table lacks. Run
 * calls the checks in turn; each sets the current table and row with Begin, then lets the row's
 * ForEachReference call back into Reference and Chain. These send what they find to Report, which
 * adds to the count Run returns. Since Report takes the table and row from that shared state,
 * Begin must come before anything that can report.
 */
#include "Data/DataCheck.h"

#include <set>
#include <type_traits>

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
#include "Effect/Effect.h"
#include "Effect/Gift.h"

namespace {
// The trigger test in Chain is a range test, so it relies on the trigger types lying together
// between these two.
constexpr int32_t kFirstTrigger = EFFECT_TRIGGER_TOUCH;
constexpr int32_t kLastTrigger = EFFECT_TRIGGER_HURT;

template <class T>
T* Table() {
  return MySingleton<T>::GetInstance();
}

template <class Mgr>
bool Has(int64_t id) {
  // The range is tested before the cast, as 65537 would otherwise turn into 1 and pass for row 1.
  return id >= 0 && id <= 0xFFFF && Table<Mgr>()->HasData(static_cast<uint16_t>(id));
}

/// What a reference target is called in a report, the table that must hold it, and the test.
struct TargetTable {
  const char* what;
  const char* path;
  bool (*has)(int64_t id);
};

// The enum value is used as the index, so the entries must stay in the order of DataTarget. An
// intensify type of 0 or less passes because it stands for no lookup.
const TargetTable& TargetOf(DataTarget target) {
  static const TargetTable targets[] = {
      {"intensify type", MyIntensifyDataMgr::kPath, [](int64_t id) { return id <= 0 || Has<MyIntensifyDataMgr>(id); }},
      {"skill", MySkillDataMgr::kPath, &Has<MySkillDataMgr>},
      {"gift", MyGiftDataMgr::kPath,
       [](int64_t id) { return id >= 0 && id <= 0xFFFF && Table<MyGiftDataMgr>()->TryGetData(static_cast<uint16_t>(id)); }},
      {"creation", MyCreationDataMgr::kPath, &Has<MyCreationDataMgr>},
      {"animation", MyAnimDataMgr::kPath, &Has<MyAnimDataMgr>},
      {"sound", MyAudioDataMgr::kPath, &Has<MyAudioDataMgr>},
      {"talent", MyTalentDataMgr::kPath, &Has<MyTalentDataMgr>},
      {"monster", MyMonsterDataMgr::kPath, &Has<MyMonsterDataMgr>},
      {"item", MyPropDataMgr::kPath, &Has<MyPropDataMgr>},
  };
  return targets[static_cast<size_t>(target)];
}

template <class K>
std::string KeyText(const K& key) {
  // The choice is made at compile time, because std::to_string does not accept a string key.
  if constexpr (std::is_convertible_v<K, std::string>) {
    return key;
  } else {
    return std::to_string(key);
  }
}
}  // namespace

uint32_t DataCheck::Run() {
  DataCheck check;
  check.CheckRows<MyTalentDataMgr>();
  check.CheckGifts();
  check.CheckRows<MySkillDataMgr>();
  check.CheckRows<MySkillLevelDataMgr>();
  check.CheckRows<MyCreationDataMgr>();
  check.CheckRows<MyPetBaseDataMgr>();
  check.CheckPetGroups();
  check.CheckRows<MyMonsterDataMgr>();
  check.CheckStages();
  check.CheckRewards();
  check.CheckAchievements();
  return check.problems;
}

void DataCheck::Begin(const char* tablePath, const std::string& rowKey) {
  table = tablePath;
  row = rowKey;
}

void DataCheck::Report(const char* key, const std::string& problem) {
  ++problems;
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "DataCheck %s row %s key %s %s", table, row.c_str(), key,
                                            problem.c_str());
}

// A skill id of 70000 is out of range for every row, so it is reported as "names skill 70000,
// which ... lacks", with the skill table's path.
void DataCheck::Reference(const char* key, DataTarget target, int64_t id) {
  const TargetTable& other = TargetOf(target);
  if (!other.has(id))
    Report(key, std::string("names ") + other.what + " " + std::to_string(id) + ", which " + other.path + " lacks");
}

// A null chain is allowed, as an empty array in a row leaves one. Only the head has to be a
// trigger, but the references of every node down the chain are checked.
void DataCheck::Chain(const char* key, const Effect* chain, bool needTrigger) {
  if (!chain) return;
  const int32_t head = chain->GetType();
  if (needTrigger && (head < kFirstTrigger || head > kLastTrigger))
    Report(key, "holds a chain headed by effect type " + std::to_string(head) + ", not a trigger");
  for (const Effect* node = chain; node; node = node->GetNext()) node->ForEachReference(*this, key);
}

// Fits tables whose map holds one row per key; grouped tables need a loop of their own.
template <class Mgr>
void DataCheck::CheckRows() {
  for (const auto& [key, data] : Table<Mgr>()->GetMap()) {
    Begin(Mgr::kPath, KeyText(key));
    data->ForEachReference(*this);
  }
}

void DataCheck::CheckGifts() {
  for (const auto& [id, gift] : Table<MyGiftDataMgr>()->GetMap()) {
    Begin(MyGiftDataMgr::kPath, KeyText(id));
    gift->ForEachReference(*this);
  }
}

// Pets name talent groups, not talent rows, so the groups in use are collected first and each leaf
// is looked up among them. Group 0 is reported even if a talent carries it.
void DataCheck::CheckPetGroups() {
  std::set<uint16_t> groups;
  for (const auto& entry : Table<MyTalentDataMgr>()->GetMap()) groups.insert(entry.second->Talent_Group);
  for (const auto& [id, pet] : Table<MyPetBaseDataMgr>()->GetMap()) {
    Begin(MyPetBaseDataMgr::kPath, KeyText(id));
    pet->greenGroupTalents.ForEachLeaf([&](uint16_t group) {
      if (group == 0 || !groups.count(group))
        Report(TableKey::Demon_GreenGroupTalent, "names talent group " + std::to_string(group) + ", which no row of " +
                                                     MyTalentDataMgr::kPath + " has");
    });
  }
}

void DataCheck::CheckStages() {
  const char* const keys[] = {TableKey::Level_Monster1, TableKey::Level_Monster2, TableKey::Level_Monster3};
  for (const auto& [id, stage] : Table<MyStageDataMgr>()->GetMap()) {
    Begin(MyStageDataMgr::kPath, KeyText(id));
    stage->ForEachReference(*this);
    // Stops at the shorter of the two lists, because a wave without a key here could not be named
    // in a report.
    for (size_t w = 0; w < stage->waves.size() && w < std::size(keys); ++w) {
      const std::vector<uint16_t>& monsters = stage->waves[w].monsterIds;
      bool anyKnown = false;
      for (uint16_t monster : monsters) anyKnown = anyKnown || Has<MyMonsterDataMgr>(monster);
      // One known monster is enough for this test: a wave of 5 and 900 passes if only 5 exists. An
      // empty wave passes too.
      if (!monsters.empty() && !anyKnown) Report(keys[w], "names no monster the battle can spawn");
    }
  }
}

void DataCheck::CheckRewards() {
  // Rows are grouped by type here, so a report on any of a group's rows carries the type as its
  // row key.
  for (const auto& [type, group] : Table<MyTreasureDataMgr>()->GetMap()) {
    Begin(MyTreasureDataMgr::kPath, KeyText(type));
    if (group.totalWeight == 0) Report(TableKey::Tbox_Data, "weights add up to 0");
    for (const auto& box : group.rows) box->ForEachReference(*this);
  }
  CheckRows<MyTaskDataMgr>();
  CheckRows<MyAchieveDataMgr>();
  CheckRows<MyMissionDataMgr>();
}

// Each level above 1 needs the key just below its own. With levels 1, 2, 4 and 5 of type 12, 1204
// is reported because 1203 is missing, while 1205 finds 1204 and passes, so a gap is reported
// once.
void DataCheck::CheckAchievements() {
  const auto& rows = Table<MyAchieveDataMgr>()->GetMap();
  for (const auto& [key, achieve] : rows) {
    Begin(MyAchieveDataMgr::kPath, KeyText(key));
    bool first = achieve->level == 1;
    if (!first && !rows.count(key - 1))
      Report(TableKey::Achievement_Level, "is " + std::to_string(achieve->level) + " but level " +
                                              std::to_string(achieve->level - 1) +
                                              " of its type is missing, so it is never reached");
  }
}
