// One wave of a stage: the regular monsters its rounds draw from, and the special monsters that
// enter together at its end (on the last wave, the one in the middle is the boss).
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/document.h>

class DataRow;

struct WaveData {
  /// Reads the wave's three keys. A regular list that is no array or is empty is warning 1011
  /// (the wave keeps an empty list); a special list that is no array is an empty list. Lists keep at
  /// most 255 ids; elements that are not integers are warning 1011 and left out.
  WaveData() = default;
  WaveData(DataRow& row, int32_t specialCost, const char* monsterKey, const char* specialKey);

  bool IsEmpty() const { return monsterIds.empty() && specialIds.empty(); }

  /// Budget of the regular monsters that arrive at the wave's end, before its special monsters.
  uint16_t specialCost = 0;
  std::vector<uint16_t> monsterIds;
  std::vector<uint16_t> specialIds;

 private:
  static std::vector<uint16_t> ReadIds(DataRow& row, const rapidjson::Value& list, const char* key);
};
