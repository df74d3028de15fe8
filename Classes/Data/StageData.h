// One row of "Data/Level.json": a stage with up to three waves, which it owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/DataReference.h"
#include "Data/WaveData.h"

class DataRow;

struct StageData {
  /// The most a round budget ("Level_Cost", "Level_CostUp", "Level_SpecialCostN") may be.
  static constexpr int32_t kMaxRoundBudget = 1000;

  StageData() = default;
  /// Reads waves while their "Level_SpecialCostN" is not -1. A stage without waves, or whose waves
  /// hold no monster at all, or whose round time is not above 0, is warning 1011 and the row is
  /// skipped: no stage stands for it. A budget out of 0..kMaxRoundBudget is warning 1011 and held
  /// at the nearest bound.
  explicit StageData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  uint16_t GetKey() const { return id; }
  uint8_t GetWaveCount() const { return static_cast<uint8_t>(waves.size()); }

  uint16_t id = 0;
  /// The stage label "%02d-%02d" shows chapter and step.
  uint16_t chapter = 0;
  uint16_t step = 0;
  /// Level of every monster of the stage and of its treasure reward.
  uint16_t monsterLevel = 0;
  /// Spawn budget of the first monster round and its growth per round.
  uint16_t roundCost = 0;
  uint16_t roundCostGrowth = 0;
  /// Chance in ten-thousandths that the bonus runner takes part, kept to 0..10000.
  uint16_t bonusChance = 0;
  /// Seconds during which monsters spawn, shared equally by the waves.
  float totalTime = 0.0f;
  /// Seconds between two monster rounds.
  float roundTime = 0.0f;
  /// Base money of a won battle.
  int32_t money = 0;
  std::vector<WaveData> waves;
  std::string mapPath;
};
