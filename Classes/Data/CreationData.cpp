/*
 * Loads a creation's row, then turns it into battle values in a second step. The constructor keeps
 * speed, time and collide count as intensify types and clones the effect chains. UpdateParam looks
 * those types up in the talent values and passes the update on to the chains, so it must run again
 * whenever the talents have changed.
 */
#include "Data/CreationData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Data/MyEffectDataMgr.h"
#include "Effect/Effect.h"
#include "Keep/MyTalentKeep.h"

CreationData::CreationData(DataRow& row)
    : SkillResID(static_cast<uint16_t>(row.GetKey(TableKey::SkillResID, 0xFFFF))),
      SkillRes_Type(row.GetInt(TableKey::SkillRes_Type)),
      SkillRes_Speed(row.GetInt(TableKey::SkillRes_Speed)),
      SkillRes_Time(row.GetInt(TableKey::SkillRes_Time)),
      SkillRes_Collide(row.GetInt(TableKey::SkillRes_Collide)),
      SkillRes_I(row.GetInt(TableKey::SkillRes_I)),
      SkillRes_Atk(row.GetInt(TableKey::SkillRes_Atk)),
      SkillRes_Path(row.GetPath(TableKey::SkillRes_Path)),
      size(static_cast<float>(row.GetDouble(TableKey::SkillRes_X)),
           static_cast<float>(row.GetDouble(TableKey::SkillRes_Y))) {
  halfWidth = size.width / 2.0f;
  halfHeight = size.height / 2.0f;
  const rapidjson::Value& list = row.GetArray(TableKey::SkillRes_Set);
  uint8_t count = row.GetListCount(list, TableKey::SkillRes_Set);
  auto* effects = MySingleton<MyEffectDataMgr>::GetInstance();
  // Each list entry adds one element, even a null one, so a chain's index matches its place in the
  // row; later loops have to allow for null.
  for (uint8_t i = 0; i < count; ++i) chains.emplace_back(effects->CloneData(list[i], &row, TableKey::SkillRes_Set));
}

CreationData::~CreationData() = default;

void CreationData::UpdateParam() {
  auto* talents = MySingleton<MyTalentKeep>::GetInstance();
  speed = SkillRes_Speed == 0 ? 0 : static_cast<uint16_t>(talents->GetIntensifyValue(SkillRes_Speed));
  // Talent values hold time in ten-thousandths of a second: 50000 becomes 5.0 seconds. Type 0
  // skips the lookup and means no limit.
  lifetime = SkillRes_Time == 0 ? Effect::kUnlimitedTime
                                : static_cast<float>(talents->GetIntensifyValue(SkillRes_Time)) / 10000.0f;
  collideCount = SkillRes_Collide == 0 ? Effect::kUnlimited : talents->GetIntensifyValue(SkillRes_Collide);
  for (const auto& chain : chains) {
    if (chain) chain->UpdateParam();
  }
}

// Types of 0 are passed on as well, since the check accepts them as naming nothing.
void CreationData::ForEachReference(ReferenceVisitor& visit) const {
  visit.Reference(TableKey::SkillRes_Speed, DataTarget::Intensify, SkillRes_Speed);
  visit.Reference(TableKey::SkillRes_Time, DataTarget::Intensify, SkillRes_Time);
  visit.Reference(TableKey::SkillRes_Collide, DataTarget::Intensify, SkillRes_Collide);
  for (const auto& chain : chains) visit.Chain(TableKey::SkillRes_Set, chain.get(), true);
}
