/*
 * Reads one login-reward event, keeping its well-formed awards in table order, and names their
 * items to a reference visitor.
 */
#include "Data/MissionData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

namespace {
bool IsAward(const rapidjson::Value& award) {
  return award.IsArray() && award.Size() >= 3 && award[0].IsInt() && award[1].IsInt() && award[2].IsInt();
}
}  // namespace

MissionData::MissionData(DataRow& row)
    : start(row.GetUint(TableKey::EventStart)),
      end(row.GetUint(TableKey::EventEnd)),
      id(row.GetString(TableKey::EventID)),
      explanation(row.GetString(TableKey::EventExp)),
      name(row.GetString(TableKey::EventName)) {
  // GetString only reports a missing id; rejecting keeps the event from being stored under an
  // empty key.
  if (id.empty()) row.Reject(TableKey::EventID, "is missing or empty");
  const rapidjson::Value& list = row.GetArray(TableKey::EventAwards);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const rapidjson::Value& award = list[i];
    if (!IsAward(award)) {
      row.Report(TableKey::EventAwards, "award " + std::to_string(i) + " is not [day, item, count]");
      continue;
    }
    // The table puts the day first, the struct the item: [3, 1001, 5] is stored as {1001, 3, 5}.
    awards.push_back({award[1].GetInt(), award[0].GetInt(), award[2].GetInt()});
  }
}

void MissionData::ForEachReference(ReferenceVisitor& visit) const {
  for (const MissionStageData& award : awards) visit.Reference(TableKey::EventAwards, DataTarget::Item, award.item);
}
