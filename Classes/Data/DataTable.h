// What the keyed table managers share: the rows of one table file in an ordered map by key, owned
// by the table, and the all-zero default row handed out for a miss. Rows stay at fixed addresses
// from the load until Clear.
#pragma once

#include <map>
#include <string>
#include <type_traits>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/DataReader.h"

template <class K, class Row>
class DataTable {
 public:
  using Map = std::map<K, Row*>;

  /// `owner` and `missCode` make the miss warning: "<owner>::GetData can't find <key>".
  DataTable(const char* owner, ResultType missCode) : ownerName(owner), code(missCode) {}
  DataTable(const DataTable&) = delete;
  DataTable& operator=(const DataTable&) = delete;
  ~DataTable() { Clear(); }

  /// Reads the file's rows into the map under Row::GetKey(); a later row of a key replaces and
  /// frees the earlier one. Rows the reader drops are left out. Returns the file's row count.
  uint32_t Load(const std::string& path) {
    return DataReader<Row>::ReadAll(path, [this](Row* row) { Store(row); });
  }

  void Store(Row* row) {
    Row*& slot = dataMap[row->GetKey()];
    delete slot;
    slot = row;
  }

  /// Frees the row of `key`, if any.
  void Erase(const K& key) {
    auto found = dataMap.find(key);
    if (found == dataMap.end()) return;
    delete found->second;
    dataMap.erase(found);
  }

  /// The row of `key`, or the default row after the miss warning.
  Row* Get(const K& key) {
    Row* row = Find(key);
    if (row) return row;
    if constexpr (std::is_same_v<K, std::string>) {
      MySingleton<MyDebug>::GetInstance()->Warn(code, "%s::GetData can't find %s", ownerName, key.c_str());
    } else {
      MySingleton<MyDebug>::GetInstance()->Warn(code, "%s::GetData can't find %d", ownerName, static_cast<int>(key));
    }
    return &defaultRow;
  }

  /// The row of `key`, or the default row, silently.
  Row* TryGet(const K& key) {
    Row* row = Find(key);
    return row ? row : &defaultRow;
  }

  /// The row of `key`, or null.
  Row* Find(const K& key) const {
    auto found = dataMap.find(key);
    return found == dataMap.end() ? nullptr : found->second;
  }

  void Clear() {
    for (auto& entry : dataMap) delete entry.second;
    dataMap.clear();
  }

  const Map& GetMap() const { return dataMap; }
  Row* GetDefault() { return &defaultRow; }

 private:
  const char* ownerName;
  ResultType code;
  Map dataMap;
  Row defaultRow;
};
