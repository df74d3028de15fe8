/*
 * Loads one achievement level, hands out its award and names the award's item row for checking.
 */
#include "Data/AchieveData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Keep/MyPropKeep.h"

namespace {
// Two digits are left for the level: type 12 level 3 has key 1203, while level 100 would run into
// type 13.
constexpr uint32_t kMaxLevel = 99;
}

// `key` is built from `type` and `level`, so both must stay declared before it.
AchieveData::AchieveData(DataRow& row)
    : level(static_cast<uint8_t>(row.GetKey(TableKey::Achievement_Level, kMaxLevel))),
      type(static_cast<uint16_t>(row.GetKey(TableKey::Achievement_Type, 0xFFFF))),
      key(static_cast<uint32_t>(MakeKindLvIDInt(type, level))),
      target(row.GetInt(TableKey::Achievement_Data)),
      awardCount(row.GetInt(TableKey::Achievement_AwardNB)),
      awardItem(row.GetInt(TableKey::Achievement_AwardType)),
      directions(row.GetString(TableKey::Achievement_Directions)),
      platformId(row.GetString(TableKey::Achievement_Google)) {}

void AchieveData::AddReward() const { MySingleton<MyPropKeep>::GetInstance()->AddNumber(static_cast<PropType>(awardItem), awardCount); }

void AchieveData::ForEachReference(ReferenceVisitor& visit) const {
  visit.Reference(TableKey::Achievement_AwardType, DataTarget::Item, awardItem);
}
