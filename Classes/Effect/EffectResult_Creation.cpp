/*
 * Turns the row's id into a creation pointer in UpdateOwnParam, which has to run before
 * PreloadOwnItem and Play, since both work from that pointer alone.
 */
#include "Effect/EffectResult_Creation.h"

#include "Base/Common.h"
#include "Data/CreationData.h"
#include "Data/DataRow.h"
#include "Data/MyCreationDataMgr.h"
#include "Mgr/MyItemMgr.h"

EffectResult_Creation::EffectResult_Creation(DataRow& row)
    : EffectKind(row), creationId(static_cast<uint16_t>(row.GetInt(TableKey::SkillSet_Data1))) {}

void EffectResult_Creation::UpdateOwnParam() {
  creation = MySingleton<MyCreationDataMgr>::GetInstance()->GetData(creationId);
  // A failed lookup shows as a row with ID 0, not as null; it is turned into null here because the
  // preload and the play test for that.
  if (creation->GetID() == 0) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "EffectResult_Creation::UpdateParam can't find summon %d",
                                              creationId);
    creation = nullptr;
  }
}

void EffectResult_Creation::PreloadOwnItem() {
  if (creation) MySingleton<MyItemMgr>::GetInstance()->PreloadCreation(creation);
}

void EffectResult_Creation::ForEachReference(ReferenceVisitor& visit, const char* key) const {
  visit.Reference(key, DataTarget::Creation, creationId);
}

bool EffectResult_Creation::Play(const EffectPassInfo& info) {
  // Returns true without PassOn, so the nodes after this one don't run.
  if (!creation) return true;
  if (HasUnits(info, true, false)) MySingleton<MyItemMgr>::GetInstance()->LinkCreation(creation, info);
  return PassOn(info);
}
