// The contents of treasure boxes: the table "Data/TBox.json", its rows grouped by box type in file
// order and drawn by weight.
#pragma once

#include <map>

#include "Data/TableMgr.h"
#include "Data/TreasureGroupData.h"

class MyTreasureDataMgr : public TableMgr {
 public:
  static constexpr const char* kName = "MyTreasureDataMgr";
  static constexpr const char* kPath = "Data/TBox.json";

  /// A row that would take its type's total weight beyond 65535 is warning 1011 and left out.
  uint32_t InitData() override;
  void ClearData() override;

  /// A row of box `type` drawn by weight. A type without rows is warning 1011 "MyTreasureDataMgr::
  /// GetRandom can't find %d" and the default row (0 items); a type whose weights add up to 0 is
  /// warning 1011 and null: no reward.
  const TreasureData* GetRandom(uint8_t type) const;
  const std::map<uint8_t, TreasureGroupData>& GetMap() const { return dataMap; }

 protected:
  MyTreasureDataMgr() : TableMgr(kName, kPath) {}
  ~MyTreasureDataMgr() override = default;

 private:
  std::map<uint8_t, TreasureGroupData> dataMap;
  TreasureData defaultRow;
};
