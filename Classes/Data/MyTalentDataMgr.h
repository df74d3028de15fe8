// The talents: the table "Data/Talent.json", loaded by the gift table right after its gifts.
#pragma once

#include <list>
#include <vector>

#include "Data/DataMgr.h"
#include "Data/TalentData.h"

class MyTalentDataMgr : public DataMgr<uint16_t, TalentData> {
 public:
  static constexpr const char* kName = "MyTalentDataMgr";
  static constexpr const char* kPath = "Data/Talent.json";

  using DataMgr::TryGetData;
  /// The default row: the talent that stands for none.
  const TalentData* Empty() const { return table.GetDefault(); }

  /// Appends, by ascending id, every talent a pet can roll: its mask shares a bit with `mask`, its
  /// group (when not 0) is not in `groups`, and its id is not in `ids`; each talent excluded by `ids`
  /// takes one occurrence out of `ids`. `out` is not emptied first.
  void GetTalentDataList(std::list<const TalentData*>& out, uint16_t mask, const std::vector<uint16_t>& groups,
                         std::vector<uint16_t>& ids) const;
  /// One talent drawn uniformly from the list above; when the list is empty, warning 1011 and null
  /// (the pet rolls none).
  const TalentData* GetRandomTalentData(uint16_t mask, const std::vector<uint16_t>& groups,
                                        std::vector<uint16_t>& ids) const;

 protected:
  MyTalentDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
