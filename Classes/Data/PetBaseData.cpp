/*
 * Reads one pet kind and turns the table's figures into the form used later: bounds become a
 * minimum and a width, and growth factors become the part above 1. A bad rank or swapped bounds
 * are repaired with a warning, so the row stays usable.
 */
#include "Data/PetBaseData.h"

#include <utility>

#include "Base/Common.h"
#include "Data/DataRow.h"

namespace {
// The text of the rank warning spells out 1..6 and must change along with this.
constexpr int32_t kMaxRank = 6;
}

PetBaseData::PetBaseData(DataRow& row) : id(static_cast<uint16_t>(row.GetKey(TableKey::Demon_ID, 0xFFFF))) {
  int32_t readRank = row.GetInt(TableKey::Demon_Rank);
  if (readRank < 1 || readRank > kMaxRank) {
    row.Report(TableKey::Demon_Rank, "is " + std::to_string(readRank) + ", outside 1..6: rank 1 is used");
    readRank = 1;
  }
  rank = static_cast<uint8_t>(readRank);
  // Needs the repaired rank: 1 to 6 gives 10 to 60, which fits 8 bits.
  maxLevel = static_cast<uint8_t>(rank * 10);
  ReadRange(row, TableKey::Demon_AtkMin, TableKey::Demon_AtkMax, "attack", atkMin, atkRange);
  ReadRange(row, TableKey::Demon_HPMin, TableKey::Demon_HPMax, "Hp", hpMin, hpRange);
  talentMask = static_cast<uint16_t>(row.GetInt(TableKey::Demon_Mask));
  eggMask = static_cast<uint16_t>(row.GetInt(TableKey::DemonEgg_Mask));
  // A table value of 1.25 is kept as 0.25, the gain alone.
  atkGrowth = static_cast<float>(row.GetDouble(TableKey::Demon_Type1) - 1.0);
  hpGrowth = static_cast<float>(row.GetDouble(TableKey::Demon_Type2) - 1.0);
  greenTalents.Init(row.GetMember(TableKey::Demon_GreenTalent), &row, TableKey::Demon_GreenTalent);
  greenGroupTalents.Init(row.GetMember(TableKey::Demon_GreenGroupTalent), &row, TableKey::Demon_GreenGroupTalent);
  const rapidjson::Value& list = row.GetArray(TableKey::Demon_TalentNB);
  uint8_t count = row.GetListCount(list, TableKey::Demon_TalentNB);
  for (uint8_t i = 0; i < count; ++i) {
    TalentCount entry;
    entry.count = static_cast<uint8_t>(row.GetElementInt(list[i], 0, TableKey::Demon_TalentNB));
    entry.threshold = static_cast<uint16_t>(row.GetElementInt(list[i], 1, TableKey::Demon_TalentNB));
    // File order is kept because the first entry with a threshold above the draw wins: with [1,
    // 6000] then [2, 10000], a draw of 6000 gives 2 talents.
    talentCounts.push_back(entry);
  }
  name = row.GetString(TableKey::Demon_Name);
  path = row.GetPath(TableKey::Demon_Path);
  icon = row.GetPath(TableKey::Demon_Icon);
}

void PetBaseData::ReadRange(DataRow& row, const char* minKey, const char* maxKey, const char* what, uint16_t& min,
                            uint16_t& range) {
  auto low = static_cast<uint16_t>(row.GetInt(minKey));
  auto high = static_cast<uint16_t>(row.GetInt(maxKey));
  // Without the swap, high - low would be negative and wrap in 16 bits; 120/100 is stored as
  // minimum 100 and range 20.
  if (high < low) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE, "PetBaseData %s data set error %d/%d", what, low, high);
    std::swap(low, high);
  }
  min = low;
  range = static_cast<uint16_t>(high - low);
}

// The entries of greenGroupTalents are group numbers, not talent ids, so they are not reported.
void PetBaseData::ForEachReference(ReferenceVisitor& visit) const {
  greenTalents.ForEachLeaf([&visit](uint16_t talent) {
    visit.Reference(TableKey::Demon_GreenTalent, DataTarget::Talent, talent);
  });
}
