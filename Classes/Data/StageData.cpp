/*
 * Builds a stage from one row: budgets are brought into range, waves are collected from up to
 * three key sets until one is switched off or missing, and last the result is checked. A stage
 * that could not be played is rejected through the row, while a budget out of range is only
 * reported. ForEachReference later pairs each wave with its keys by position, so the waves must
 * stay in key order.
 */
#include "Data/StageData.h"

#include <iterator>
#include <string>

#include "Base/Common.h"
#include "Data/DataRow.h"

namespace {
// In a cost key, says that this wave and those after it do not exist.
constexpr int32_t kNoWave = -1;

struct WaveKeys {
  const char* cost;
  const char* monsters;
  const char* specials;
};
// Same order as `keys` in ForEachReference; the two lists change together.
constexpr WaveKeys kWaveKeys[] = {
    {TableKey::Level_SpecialCost1, TableKey::Level_Monster1, TableKey::Level_SpecialMonster1},
    {TableKey::Level_SpecialCost2, TableKey::Level_Monster2, TableKey::Level_SpecialMonster2},
    {TableKey::Level_SpecialCost3, TableKey::Level_Monster3, TableKey::Level_SpecialMonster3},
};

/// A round budget of the row: values out of 0..kMaxRoundBudget are warning 1011 and held at the
/// nearest bound.
int32_t ReadBudget(DataRow& row, const char* key, int32_t value) {
  // Tested in 32 bits, before the constructor narrows the round costs: 70000 would otherwise
  // become 4464 in 16 bits, while here it is held at 1000.
  if (value >= 0 && value <= StageData::kMaxRoundBudget) return value;
  const int32_t held = value < 0 ? 0 : StageData::kMaxRoundBudget;
  row.Report(key, std::to_string(value) + " is out of 0.." + std::to_string(StageData::kMaxRoundBudget) +
                      ", held as " + std::to_string(held));
  return held;
}
}  // namespace

StageData::StageData(DataRow& row)
    : id(static_cast<uint16_t>(row.GetKey(TableKey::LevelID, 0xFFFF))),
      chapter(static_cast<uint16_t>(row.GetInt(TableKey::Level_LargeNB))),
      step(static_cast<uint16_t>(row.GetInt(TableKey::Level_SmallNB))),
      monsterLevel(static_cast<uint16_t>(row.GetInt(TableKey::Level_MonsterLv))),
      roundCost(static_cast<uint16_t>(ReadBudget(row, TableKey::Level_Cost, row.GetInt(TableKey::Level_Cost)))),
      roundCostGrowth(
          static_cast<uint16_t>(ReadBudget(row, TableKey::Level_CostUp, row.GetInt(TableKey::Level_CostUp)))),
      bonusChance(ClampRate(row.GetInt(TableKey::Level_Bonus))),
      totalTime(static_cast<float>(row.GetDouble(TableKey::Level_TotalTime))),
      roundTime(static_cast<float>(row.GetDouble(TableKey::Level_RoundTime))),
      money(row.GetInt(TableKey::Level_Money)),
      mapPath(row.GetPath(TableKey::Level_MapPath)) {
  for (const WaveKeys& keys : kWaveKeys) {
    if (!row.Has(keys.cost)) {
      row.Report(keys.cost, "is missing: no further wave");
      break;
    }
    // The -1 is looked for before ReadBudget, which would hold it at 0 and make a wave of it.
    // Costs 50, -1, 80 give one wave; the third set is not read.
    int32_t cost = row.GetInt(keys.cost);
    if (cost == kNoWave) break;
    waves.emplace_back(row, ReadBudget(row, keys.cost, cost), keys.monsters, keys.specials);
  }
  // The negated test also catches NaN, for which a plain "<= 0" would be false.
  if (!(roundTime > 0.0f)) {
    row.Reject(TableKey::Level_RoundTime, std::to_string(roundTime) + " is not above 0: a round every frame");
    return;
  }
  bool hasMonster = false;
  // One monster in one wave is enough; empty waves beside it are kept.
  for (const WaveData& wave : waves) hasMonster = hasMonster || !wave.IsEmpty();
  if (waves.empty()) {
    row.Reject(TableKey::Level_SpecialCost1, "is -1: StageData unspport " + std::to_string(id) + " wave size 0");
  } else if (!hasMonster) {
    row.Reject(TableKey::Level_Monster1, "and the other wave lists name no monster");
  }
}

void StageData::ForEachReference(ReferenceVisitor& visit) const {
  static const char* const keys[][2] = {{TableKey::Level_Monster1, TableKey::Level_SpecialMonster1},
                                        {TableKey::Level_Monster2, TableKey::Level_SpecialMonster2},
                                        {TableKey::Level_Monster3, TableKey::Level_SpecialMonster3}};
  // Wave w came from key set w, since reading stops at the first gap.
  for (size_t w = 0; w < waves.size() && w < std::size(keys); ++w) {
    for (uint16_t monster : waves[w].monsterIds) visit.Reference(keys[w][0], DataTarget::Monster, monster);
    for (uint16_t monster : waves[w].specialIds) visit.Reference(keys[w][1], DataTarget::Monster, monster);
  }
}
