/*
 * Copies a mission row into fields, pays its award and names the awarded item for reference
 * checks. AddReward tests neither the target nor an earlier payment and pays on each call, so its
 * caller decides when and how often.
 */
#include "Data/TaskData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Keep/MyPropKeep.h"

TaskData::TaskData(DataRow& row)
    : id(static_cast<uint16_t>(row.GetKey(TableKey::MissionID, 0xFFFF))),
      type(static_cast<uint16_t>(row.GetInt(TableKey::Mission_Type))),
      target(row.GetInt(TableKey::Mission_Data)),
      awardCount(row.GetInt(TableKey::Mission_AwardNB)),
      awardItem(row.GetInt(TableKey::Mission_ItemID)),
      directions(row.GetString(TableKey::Mission_Directions)) {}

void TaskData::AddReward() const { MySingleton<MyPropKeep>::GetInstance()->AddNumber(static_cast<PropType>(awardItem), awardCount); }

void TaskData::ForEachReference(ReferenceVisitor& visit) const {
  visit.Reference(TableKey::Mission_ItemID, DataTarget::Item, awardItem);
}
