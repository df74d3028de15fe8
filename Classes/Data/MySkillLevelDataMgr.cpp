/*
 * Turns a kind and a level into the table's single 16-bit key and looks the row up. Both lookups
 * by kind and level check the ranges first and answer with the default row when out of range;
 * GetData also warns.
 */
#include "Data/MySkillLevelDataMgr.h"

#include "Base/Common.h"

namespace {
constexpr uint16_t kMaxKind = 654;
constexpr uint8_t kMaxLevel = 99;

// The largest key, 654 x 100 + 99 = 65499, fits 16 bits; level 100 of kind 1 would give 200, the
// key of kind 2 level 0.
bool InRange(uint16_t kind, uint8_t level) { return kind <= kMaxKind && level <= kMaxLevel; }
}  // namespace

const SkillLevelData* MySkillLevelDataMgr::GetData(uint16_t kind, uint8_t level) const {
  if (InRange(kind, level)) return GetData(MakeKindLvID(kind, level));
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_FOUND, "MySkillLevelDataMgr::GetData can't find kind %d level %d",
                                            kind, level);
  return table.GetDefault();
}

const SkillLevelData* MySkillLevelDataMgr::TryGetData(uint16_t kind, uint8_t level) const {
  return InRange(kind, level) ? TryGetData(MakeKindLvID(kind, level)) : table.GetDefault();
}

void MySkillLevelDataMgr::Work(uint16_t id) {
  if (const SkillLevelData* row = table.Find(id)) row->Play();
}
