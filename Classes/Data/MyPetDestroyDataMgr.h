// What releasing a pet gives back: the table "Data/DemonD.json", its rows grouped by rank in file
// order, one drawn per released pet.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Data/PetDestroyData.h"
#include "Data/TableMgr.h"

class MyPetDestroyDataMgr : public TableMgr {
 public:
  static constexpr const char* kName = "MyPetDestroyDataMgr";
  static constexpr const char* kPath = "Data/DemonD.json";

  uint32_t InitData() override;
  void ClearData() override;

  /// One row of `rank` drawn uniformly. A rank outside 1..6 is warning 1007 "MyPetDestroyDataMgr::
  /// GetRandomData unsupport rank %d", a rank without rows warning 105 "MyPetDestroyDataMgr::
  /// GetRandomData can't find rank %d"; both give the default row, whose counts are 0.
  const PetDestroyData* GetRandomData(uint8_t rank) const;

 protected:
  MyPetDestroyDataMgr() : TableMgr(kName, kPath) {}
  ~MyPetDestroyDataMgr() override = default;

 private:
  std::map<uint8_t, std::vector<std::unique_ptr<const PetDestroyData>>> dataMap;
  PetDestroyData defaultRow;
};
