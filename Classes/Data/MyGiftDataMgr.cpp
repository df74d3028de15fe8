/*
 * Builds the gifts from their table and looks them up by id. InitData chooses the class by the
 * row's type and keeps the gift under the id it read itself. Once the gifts are stored, Load
 * starts the talent table, whose rows look them up.
 */
#include "Data/MyGiftDataMgr.h"

#include <memory>

#include "Base/Common.h"
#include "Data/DataReader.h"
#include "Data/MyTalentDataMgr.h"
#include "Effect/Gift_DataChange.h"
#include "Effect/Gift_DataRateChange.h"
#include "Effect/Gift_MaskDataChange.h"
#include "Effect/Gift_MaskDataRateChange.h"
#include "Effect/Gift_SetFlag.h"
#include "Effect/Gift_SkillEnhance.h"

namespace {
std::unique_ptr<Gift> MakeGift(int32_t type, DataRow& row) {
  switch (type) {
    case Gift_DataChange::kType: return std::make_unique<Gift_DataChange>(row);
    case Gift_MaskDataChange::kType: return std::make_unique<Gift_MaskDataChange>(row);
    case Gift_DataRateChange::kType: return std::make_unique<Gift_DataRateChange>(row);
    case Gift_MaskDataRateChange::kType: return std::make_unique<Gift_MaskDataRateChange>(row);
    case Gift_SetFlag::kType: return std::make_unique<Gift_SetFlag>(row);
    case Gift_SkillEnhance::kType: return std::make_unique<Gift_SkillEnhance>(row);
    // Null marks a type without a class; InitData warns about it and goes on.
    default: return nullptr;
  }
}
}  // namespace

void MyGiftDataMgr::Load() {
  // The gifts must be stored before the talents load, because those resolve their gifts right
  // away.
  TableMgr::Load();
  MySingleton<MyTalentDataMgr>::GetInstance()->Load();
}

uint32_t MyGiftDataMgr::InitData() {
  auto reader = std::make_unique<DataReader<Gift>>(kPath);
  for (uint32_t i = 0; i < reader->GetSize(); ++i) {
    const rapidjson::Value* value = reader->GetValue(i);
    if (!value) continue;
    DataRow row(kPath, i, *value);
    int32_t type = row.GetInt(TableKey::Gift_Type);
    std::unique_ptr<Gift> gift = MakeGift(type, row);
    if (!gift) {
      MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "MyGiftDataMgr::InitData unspport type %d", type);
      continue;
    }
    // The constructor reads the remaining keys and can reject the row, so this is checked after
    // building; the gift is then freed here.
    if (row.IsRejected()) continue;
    const uint16_t id = gift->GetID();
    dataMap[id] = std::move(gift);
  }
  // Counts the rows of the file, skipped ones included, not the gifts kept.
  return reader->GetSize();
}

// Destroys the gifts, so pointers obtained from the lookups must not be used afterwards.
void MyGiftDataMgr::ClearData() { dataMap.clear(); }

const Gift* MyGiftDataMgr::GetData(uint16_t id) const {
  const Gift* gift = TryGetData(id);
  if (!gift) MySingleton<MyDebug>::GetInstance()->Warn(RESULT_NOT_FOUND, "MyGiftDataMgr::GetData can't find %d", id);
  return gift;
}

const Gift* MyGiftDataMgr::TryGetData(uint16_t id) const {
  auto found = dataMap.find(id);
  return found == dataMap.end() ? nullptr : found->second.get();
}
