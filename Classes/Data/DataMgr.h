// A table manager whose rows are keyed one to one: the map, the default row and the lookups.
#pragma once

#include "Data/DataTable.h"
#include "Data/TableMgr.h"

template <class K, class Row>
class DataMgr : public TableMgr {
 public:
  uint32_t InitData() override { return table.Load(GetFilePath()); }
  void ClearData() override { table.Clear(); }

  /// The row of `key`; a miss is the table's warning and the default row.
  const Row* GetData(const K& key) const { return table.Get(key); }
  /// Every row by ascending key.
  const typename DataTable<K, Row>::Map& GetMap() const { return table.GetMap(); }
  /// Whether the table holds a row of `key`.
  bool HasData(const K& key) const { return table.Find(key) != nullptr; }

 protected:
  DataMgr(const char* managerName, const char* tablePath, ResultType missCode)
      : TableMgr(managerName, tablePath), table(managerName, missCode) {}

  /// The row of `key`, or the default row without a warning.
  const Row* TryGetData(const K& key) const { return table.TryGet(key); }

  DataTable<K, Row> table;
};
