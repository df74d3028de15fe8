// One row of "Data/Talent.json": a talent and the gifts it grants, played in list order at the
// talent's level. The gifts belong to the gift table; an id that names no gift is a null entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/DataReference.h"

class DataRow;
class Gift;

struct TalentData {
  TalentData() = default;
  /// Resolves "Talent_Type" through the gift table at once; an empty list is warning 1011
  /// "TalentData unspport GiftList is zero" and the talent grants nothing.
  explicit TalentData(DataRow& row);
  /// Tells `visit` every row of another table this row names.
  void ForEachReference(ReferenceVisitor& visit) const;
  uint16_t GetKey() const { return TalentID; }

  /// Plays every present gift at `level`, in list order.
  void Play(uint8_t level) const;
  /// Of the unique talents of one group only the highest level works.
  bool IsUnique() const { return Talent_Group > 10000; }

  uint16_t TalentID = 0;
  /// 0: no group; 1 to 10000 an ordinary group; above 10000 a unique group.
  uint16_t Talent_Group = 0;
  uint16_t Talent_GroupLv = 0;
  /// Shares a bit with a pet kind's "Demon_Mask" when the kind can roll the talent.
  uint16_t Talent_Mask = 0;
  /// Kind of the skill the talent gives its pet; 0: none.
  uint16_t Talent_Skills = 0;
  float Talent_Data = 0.0f;
  /// The "GiftID" values of "Talent_Type" and the gifts they name (null for none), at most 255.
  std::vector<uint16_t> giftIds;
  std::vector<const Gift*> gifts;
  std::string Talent_PS;
  std::string Talent_Path;
};
