/*
 * Filters the talent table down to those a pet can roll, then picks one with equal chance. The
 * caller's `ids` list is used up on the way, and the pointers handed out belong to the table, so
 * they hold only while its rows exist.
 */
#include "Data/MyTalentDataMgr.h"

#include <algorithm>
#include <iterator>

#include "Base/Common.h"

void MyTalentDataMgr::GetTalentDataList(std::list<const TalentData*>& out, uint16_t mask,
                                        const std::vector<uint16_t>& groups, std::vector<uint16_t>& ids) const {
  for (const auto& [id, talent] : table.GetMap()) {
    if ((talent->Talent_Mask & mask) == 0) continue;
    if (talent->Talent_Group != 0 && std::find(groups.begin(), groups.end(), talent->Talent_Group) != groups.end())
      continue;
    auto excluded = std::find(ids.begin(), ids.end(), id);
    // Only a talent that passed the mask and group tests uses up its id. Each row is met once, so
    // with ids {5, 5} talent 5 is left out and one 5 stays in the list.
    if (excluded != ids.end()) {
      ids.erase(excluded);
      continue;
    }
    out.push_back(talent.get());
  }
}

const TalentData* MyTalentDataMgr::GetRandomTalentData(uint16_t mask, const std::vector<uint16_t>& groups,
                                                       std::vector<uint16_t>& ids) const {
  std::list<const TalentData*> candidates;
  GetTalentDataList(candidates, mask, groups, ids);
  // Must come before the modulo below, which would divide by 0.
  if (candidates.empty()) {
    MySingleton<MyDebug>::GetInstance()->Warn(RESULT_DATA_TABLE,
                                              "MyTalentDataMgr::GetRandomTalentData no talent for mask %d", mask);
    return nullptr;
  }
  auto pick = candidates.begin();
  std::advance(pick, NextRandom() % static_cast<int32_t>(candidates.size()));
  return *pick;
}
