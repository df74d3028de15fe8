// The costs of pet attack and HP levels: the table "Data/DemonUP.json", by the level left.
#pragma once

#include "Data/PetLvData.h"
#include "Data/DataMgr.h"

class MyPetLvDataMgr : public DataMgr<uint8_t, PetLvData> {
 public:
  static constexpr const char* kName = "MyPetLvDataMgr";
  static constexpr const char* kPath = "Data/DemonUP.json";

  using DataMgr::TryGetData;

 protected:
  MyPetLvDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
