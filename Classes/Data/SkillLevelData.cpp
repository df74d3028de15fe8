/*
 * Turns one level row into a key and a list of base values. Reading applies nothing; Play writes
 * the bases into the talent values on demand.
 */
#include "Data/SkillLevelData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Keep/MyTalentKeep.h"

namespace {
// MySkillLevelDataMgr.cpp holds the same two limits for its lookups; they change together.
constexpr uint32_t kMaxKind = 654;
constexpr uint32_t kMaxLevel = 99;
}  // namespace

SkillLevelData::SkillLevelData(DataRow& row)
    : SkillLv_Lv(static_cast<uint8_t>(row.GetKey(TableKey::SkillLv_Lv, kMaxLevel))),
      SkillLv_Kind(static_cast<uint16_t>(row.GetKey(TableKey::SkillLv_Kind, kMaxKind))),
      Skill_GCoin(row.GetInt(TableKey::Skill_GCoin)),
      Skill_MCoin(row.GetInt(TableKey::Skill_MCoin)),
      SkillLv_Atk(row.GetUint(TableKey::SkillLv_Atk)) {
  // Set in the body because `key` is declared before SkillLv_Kind, and in the initializer list it
  // would be computed from a kind not yet set. The limits above matter here: kind 655 level 40
  // would be 65540, which wraps to 4, the key of kind 0 level 4.
  key = MakeKindLvID(SkillLv_Kind, SkillLv_Lv);
  const rapidjson::Value& list = row.GetArray(TableKey::SkillLv_Data);
  uint8_t count = row.GetListCount(list, TableKey::SkillLv_Data);
  for (uint8_t i = 0; i < count; ++i) {
    const rapidjson::Value& pair = list[i];
    IntensifyBase base;
    base.type = static_cast<uint16_t>(row.GetElementInt(pair, 0, TableKey::SkillLv_Data));
    base.value = row.GetElementInt(pair, 1, TableKey::SkillLv_Data);
    bases.push_back(base);
  }
}

void SkillLevelData::Play() const {
  auto* talents = MySingleton<MyTalentKeep>::GetInstance();
  for (const IntensifyBase& base : bases) talents->_BaseSet(base.type, base.value);
}

void SkillLevelData::ForEachReference(ReferenceVisitor& visit) const {
  visit.Reference(TableKey::SkillLv_Kind, DataTarget::Skill, SkillLv_Kind);
  for (const IntensifyBase& base : bases) visit.Reference(TableKey::SkillLv_Data, DataTarget::Intensify, base.type);
}
