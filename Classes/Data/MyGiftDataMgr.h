// The talent gifts: the table "Data/Gift.json", whose rows build one of the six gift classes by
// "Gift_Type". The gifts live for the whole run; talents point at them. Loading it also loads the
// talent table, whose rows resolve their gifts at once.
#pragma once

#include <map>
#include <memory>

#include "Data/TableMgr.h"
#include "Effect/Gift.h"


class MyGiftDataMgr : public TableMgr {
 public:
  static constexpr const char* kName = "MyGiftDataMgr";
  static constexpr const char* kPath = "Data/Gift.json";

  /// Builds the gifts, then loads the talent table.
  void Load() override;
  /// A row of an unknown type is warning 1011 "MyGiftDataMgr::InitData unspport type %d" and builds
  /// nothing; a later row of an id replaces the earlier gift.
  uint32_t InitData() override;
  void ClearData() override;

  /// The gift of `id`; a miss is warning 105 "MyGiftDataMgr::GetData can't find %d" and null.
  const Gift* GetData(uint16_t id) const;
  /// The gift of `id` or null, silently.
  const Gift* TryGetData(uint16_t id) const;
  const std::map<uint16_t, std::unique_ptr<const Gift>>& GetMap() const { return dataMap; }

 protected:
  MyGiftDataMgr() : TableMgr(kName, kPath) {}
  ~MyGiftDataMgr() override = default;

 private:
  std::map<uint16_t, std::unique_ptr<const Gift>> dataMap;
};
