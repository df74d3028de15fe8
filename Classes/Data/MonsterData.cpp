#include "Data/MonsterData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Mgr/MyScreenMgr.h"

namespace {
constexpr float kPushBottomMargin = 242.0f;
constexpr float kPushTopMargin = 100.0f;
constexpr int32_t kUnlimitedDrops = -1;
constexpr int16_t kUnlimitedDropCount = 32767;

float ReadFloat(DataRow& row, const char* key) { return static_cast<float>(row.GetDouble(key)); }
}  // namespace

MonsterData::MonsterData(DataRow& row)
    : id(static_cast<uint16_t>(row.GetKey(TableKey::MonsterID, 0xFFFF))),
      attackRange(static_cast<uint16_t>(row.GetInt(TableKey::Monster_AtkRange))),
      creationId(static_cast<uint16_t>(row.GetInt(TableKey::Monster_ResID))),
      speed(static_cast<uint16_t>(row.GetInt(TableKey::Monster_Speed))),
      cost(static_cast<uint16_t>(row.GetInt(TableKey::Monster_Cost))),
      elementDrop(static_cast<int16_t>(row.GetInt(TableKey::Monster_EDrop))),
      hp(row.GetInt(TableKey::Monster_Hp)),
      attack(row.GetInt(TableKey::Monster_Atk)),
      money(row.GetInt(TableKey::Monster_Money)),
      hpGrowth(ReadFloat(row, TableKey::Monster_HpUp)),
      attackInterval(ReadFloat(row, TableKey::Monster_AtkSpeed)),
      scale(ReadFloat(row, TableKey::Monster_Size)),
      fireFactor(ReadFloat(row, TableKey::Monster_ResistFire)),
      waterFactor(ReadFloat(row, TableKey::Monster_ResistWater)),
      windFactor(ReadFloat(row, TableKey::Monster_ResistWind)),
      darkFactor(ReadFloat(row, TableKey::Monster_ResistDark)),
      normalFactor(ReadFloat(row, TableKey::Monster_ResistNormal)),
      name(row.GetString(TableKey::Monster_Name)),
      rolePath(row.GetPath(TableKey::Monster_RolePath)),
      iconPath(row.GetPath(TableKey::Monster_RoleIconPath)),
      mapText(row.GetString(TableKey::Monster_Map)),
      speedText(row.GetString(TableKey::Monster_SpeedExp)),
      attackSpeedText(row.GetString(TableKey::Monster_AtkSpeedExp)),
      boxSize(ReadFloat(row, TableKey::Monster_X), ReadFloat(row, TableKey::Monster_Y)),
      hpBarOffset(0.0f, ReadFloat(row, TableKey::Monster_HPY)) {
  int32_t drops = row.GetInt(TableKey::Monster_ENB);
  dropCount = drops == kUnlimitedDrops ? kUnlimitedDropCount : static_cast<int16_t>(drops);
  halfWidth = boxSize.width * scale / 2.0f;
  halfHeight = boxSize.height * scale / 2.0f;
  auto* screen = MySingleton<MyScreenMgr>::GetInstance();
  pushMinX = screen->GetWorkAnchor_L().x + halfWidth;
  pushMaxX = screen->GetWorkAnchor_R().x - halfWidth;
  pushMinY = halfHeight + kPushBottomMargin;
  pushMaxY = (screen->GetWorkAnchor_T().y - halfHeight) - kPushTopMargin;
}

void MonsterData::ForEachReference(ReferenceVisitor& visit) const {
  if (creationId != 0) visit.Reference(TableKey::Monster_ResID, DataTarget::Creation, creationId);
}
