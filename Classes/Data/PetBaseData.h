// One row of "Data/Demon.json": a kind of pet, with the ranges a new pet's attack and HP are drawn
// from, its growth, and the talents it is born with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/DataGroup.h"
#include "Data/DataReference.h"

class DataRow;

struct PetBaseData {
  /// How many random talents a new pet gets: the count of the first entry whose threshold is
  /// greater than a draw modulo 10000.
  struct TalentCount {
    uint8_t count = 0;
    uint16_t threshold = 0;
  };

  PetBaseData() = default;
  /// A rank outside 1..6 is warning 1011 and becomes 1; swapped attack or HP bounds are warning 1011
  /// "PetBaseData attack data set error %d/%d" ("... Hp ...") and are put in order.
  explicit PetBaseData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  PetBaseData(const PetBaseData&) = delete;
  PetBaseData& operator=(const PetBaseData&) = delete;
  uint16_t GetKey() const { return id; }

  uint8_t rank = 0;
  /// rank x 10: the highest attack and HP level.
  uint8_t maxLevel = 0;
  uint16_t id = 0;
  uint16_t atkMin = 0;
  uint16_t atkRange = 0;
  uint16_t hpMin = 0;
  uint16_t hpRange = 0;
  /// Shares a bit with the masks of the talents the kind can roll.
  uint16_t talentMask = 0;
  /// Shares a bit with the masks of the eggs the kind hatches from.
  uint16_t eggMask = 0;
  float atkGrowth = 0.0f;
  float hpGrowth = 0.0f;
  /// Each top-level entry yields one talent id of the kind's fixed talents.
  DataGroup<uint16_t> greenTalents;
  /// Each top-level entry yields one talent group a random talent is drawn from.
  DataGroup<uint16_t> greenGroupTalents;
  /// "Demon_TalentNB", at most 255 entries.
  std::vector<TalentCount> talentCounts;
  std::string name;
  std::string path;
  std::string icon;

 private:
  /// Reads a min and max key pair into min and range; swapped bounds are warned about (`what` names
  /// them) and swapped back.
  static void ReadRange(DataRow& row, const char* minKey, const char* maxKey, const char* what, uint16_t& min,
                        uint16_t& range);
};
