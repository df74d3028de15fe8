// The skills: the table "Data/Skill.json", loaded by the effect table while its templates exist.
#pragma once

#include <vector>

#include "Data/DataMgr.h"
#include "Data/SkillCodeData.h"
#include "Data/SkillData.h"

class MySkillDataMgr : public DataMgr<uint16_t, SkillData> {
 public:
  static constexpr const char* kName = "MySkillDataMgr";
  static constexpr const char* kPath = "Data/Skill.json";

  using DataMgr::TryGetData;

  /// The lowest-kind skill whose element code is `code`, or the default row (kind 0).
  const SkillData* GetDataWithCode(uint32_t code) const;
  /// Appends the code of every combination skill (element code not 0), by ascending kind.
  void GetSkillCodeVec(std::vector<SkillCodeData>& out) const;
  /// Sets `out` to the code of skill `kind`; leaves it as it was when there is no such skill.
  void GetSkillCodeData(uint16_t kind, SkillCodeData& out) const;
  /// Refreshes every skill from the talent values, by ascending kind.
  void UpdateParam();
  /// Prepares the pooled items of every skill the player can use (working level not 0).
  void PreloadItem();

 protected:
  MySkillDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
