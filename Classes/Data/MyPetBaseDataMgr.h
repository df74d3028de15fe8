// The kinds of pet: the table "Data/Demon.json".
#pragma once

#include "Data/DataMgr.h"
#include "Data/PetBaseData.h"

class MyPetBaseDataMgr : public DataMgr<uint16_t, PetBaseData> {
 public:
  static constexpr const char* kName = "MyPetBaseDataMgr";
  static constexpr const char* kPath = "Data/Demon.json";

  using DataMgr::TryGetData;
  /// The default row: the kind that stands for no pet.
  const PetBaseData* Empty() const { return table.GetDefault(); }
  /// A kind drawn uniformly, in id order, from those of `rank` whose egg mask shares a bit with
  /// `mask`; the default row, silently, when there is none.
  const PetBaseData* GetRandomData(uint8_t rank, uint16_t mask) const;

 protected:
  MyPetBaseDataMgr() : DataMgr(kName, kPath, RESULT_NOT_FOUND) {}
};
