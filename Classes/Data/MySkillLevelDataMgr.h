// The skill levels: the table "Data/SkillLv.json", keyed kind x 100 + level.
#pragma once

#include "Data/DataMgr.h"
#include "Data/SkillLevelData.h"

class MySkillLevelDataMgr : public DataMgr<uint16_t, SkillLevelData> {
 public:
  static constexpr const char* kName = "MySkillLevelDataMgr";
  static constexpr const char* kPath = "Data/SkillLv.json";

  using DataMgr::GetData;
  using DataMgr::TryGetData;
  /// The lookups by kind and level; a kind above 654 or a level above 99 names no row.
  const SkillLevelData* GetData(uint16_t kind, uint8_t level) const;
  const SkillLevelData* TryGetData(uint16_t kind, uint8_t level) const;
  /// Sets the intensify bases of the level row `id`, when there is one; nothing otherwise.
  void Work(uint16_t id);

 protected:
  MySkillLevelDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
