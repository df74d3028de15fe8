/*
 * Reads a wave's regular and special monster ids through the shared ReadIds, reporting bad input
 * through the row and carrying on with what is usable.
 */
#include "Data/WaveData.h"

#include "Data/DataRow.h"

WaveData::WaveData(DataRow& row, int32_t cost, const char* monsterKey, const char* specialKey)
    : specialCost(static_cast<uint16_t>(cost)) {
  const rapidjson::Value& monsters = row.GetMember(monsterKey);
  if (monsters.IsArray() && !monsters.Empty()) {
    monsterIds = ReadIds(row, monsters, monsterKey);
  } else {
    row.Report(monsterKey, "is not an array or is empty: WaveData MonsterList is not array");
  }
  const rapidjson::Value& specials = row.GetMember(specialKey);
  if (specials.IsArray()) specialIds = ReadIds(row, specials, specialKey);
}

std::vector<uint16_t> WaveData::ReadIds(DataRow& row, const rapidjson::Value& list, const char* key) {
  std::vector<uint16_t> ids;
  uint8_t count = row.GetListCount(list, key);
  for (uint8_t i = 0; i < count; ++i) {
    // IsInt also turns down a number written as 5.0, which rapidjson holds as a double. Since such
    // elements are skipped, later ids move up and positions can differ from the row's.
    if (list[i].IsInt()) {
      ids.push_back(static_cast<uint16_t>(list[i].GetInt()));
    } else {
      row.Report(key, "element " + std::to_string(i) + " is not an integer, left out");
    }
  }
  return ids;
}
