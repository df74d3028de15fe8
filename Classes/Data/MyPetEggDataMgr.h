// The eggs the summons hatch: the table "Data/DemonEgg.json" (egg 1 normal, egg 2 high summons).
#pragma once

#include "Data/PetEggData.h"
#include "Data/DataMgr.h"

class MyPetEggDataMgr : public DataMgr<uint16_t, PetEggData> {
 public:
  static constexpr const char* kName = "MyPetEggDataMgr";
  static constexpr const char* kPath = "Data/DemonEgg.json";

  using DataMgr::TryGetData;

 protected:
  MyPetEggDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
