/*
 * Builds a talent from its table row, fetching its gifts from the gift table during construction,
 * and later plays those gifts or names the rows it refers to. Play uses the pointers fetched then
 * and does no lookup of its own.
 */
#include "Data/TalentData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Data/MyGiftDataMgr.h"
#include "Effect/Gift.h"

TalentData::TalentData(DataRow& row) : TalentID(static_cast<uint16_t>(row.GetKey(TableKey::TalentID, 0xFFFF))) {
  const rapidjson::Value& list = row.GetArray(TableKey::Talent_Type);
  uint8_t count = row.GetListCount(list, TableKey::Talent_Type);
  if (count == 0) MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "TalentData unspport GiftList is zero");
  auto* giftTable = MySingleton<MyGiftDataMgr>::GetInstance();
  // The count fits 8 bits, so at the longest list of 255 the index reaches it and stops before it
  // could wrap.
  for (uint8_t i = 0; i < count; ++i) {
    auto id = static_cast<uint16_t>(row.GetElementInt(list, i, TableKey::Talent_Type));
    // The id is kept even when the lookup below gives null, so both lists stay index for index and
    // ForEachReference still reports an id that names no gift.
    giftIds.push_back(id);
    gifts.push_back(giftTable->GetData(id));
  }
  Talent_Group = static_cast<uint16_t>(row.GetInt(TableKey::Talent_Group));
  Talent_GroupLv = static_cast<uint16_t>(row.GetInt(TableKey::Talent_GroupLv));
  Talent_Mask = static_cast<uint16_t>(row.GetInt(TableKey::Talent_Mask));
  Talent_Skills = static_cast<uint16_t>(row.GetInt(TableKey::Talent_Skills));
  Talent_Data = static_cast<float>(row.GetDouble(TableKey::Talent_Data));
  Talent_PS = row.GetString(TableKey::Talent_PS);
  Talent_Path = row.GetPath(TableKey::Talent_Path);
}

void TalentData::Play(uint8_t level) const {
  for (const Gift* gift : gifts) {
    if (gift) gift->Play(level);
  }
}

void TalentData::ForEachReference(ReferenceVisitor& visit) const {
  for (uint16_t gift : giftIds) visit.Reference(TableKey::Talent_Type, DataTarget::Gift, gift);
  if (Talent_Skills != 0) visit.Reference(TableKey::Talent_Skills, DataTarget::Skill, Talent_Skills);
}
