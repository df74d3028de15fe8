// What the keyed table managers share: the rows of one table file in an ordered map by key, owned
// by the table, and the all-zero default row handed out for a miss. Rows stay at fixed addresses
// from the load until Clear. Through a const table (and so through every manager's public
// accessors) the rows are read-only; only the owning manager changes them, in its bind and
// refresh steps.
#pragma once

#include <experimental/propagate_const>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/DataReader.h"

/// An owned row whose constness follows its holder's.
template <class Row>
using OwnedRow = std::experimental::propagate_const<std::unique_ptr<Row>>;

template <class K, class Row>
class DataTable {
 public:
  using Map = std::map<K, OwnedRow<Row>>;

  /// `owner` and `missCode` make the miss warning: "<owner>::GetData can't find <key>".
  DataTable(const char* owner, ResultType missCode) : ownerName(owner), code(missCode) {}
  DataTable(const DataTable&) = delete;
  DataTable& operator=(const DataTable&) = delete;

  /// Reads the file's rows into the map under Row::GetKey(); a later row of a key replaces the
  /// earlier one. Rows the reader drops are left out. Returns the file's row count.
  uint32_t Load(const std::string& path) {
    return DataReader<Row>::ReadAll(path, [this](Row* row) { Store(std::unique_ptr<Row>(row)); });
  }

  /// Takes `row` under its key, replacing the row held there.
  void Store(std::unique_ptr<Row> row) {
    const K key = row->GetKey();
    dataMap[key] = std::move(row);
  }

  /// Frees the row of `key`, if any.
  void Erase(const K& key) { dataMap.erase(key); }

  /// The row of `key`, or the default row after the miss warning.
  const Row* Get(const K& key) const {
    if (const Row* row = Find(key)) return row;
    if constexpr (std::is_same_v<K, std::string>) {
      MySingleton<MyDebug>::GetInstance()->Warn(code, "%s::GetData can't find %s", ownerName, key.c_str());
    } else {
      MySingleton<MyDebug>::GetInstance()->Warn(code, "%s::GetData can't find %d", ownerName, static_cast<int>(key));
    }
    return &defaultRow;
  }

  /// The row of `key`, or the default row, silently.
  const Row* TryGet(const K& key) const {
    const Row* row = Find(key);
    return row ? row : &defaultRow;
  }

  /// The row of `key`, or null.
  const Row* Find(const K& key) const {
    auto found = dataMap.find(key);
    return found == dataMap.end() ? nullptr : found->second.get();
  }

  void Clear() { dataMap.clear(); }

  /// Every row by ascending key, read-only.
  const Map& GetMap() const { return dataMap; }
  /// Every row by ascending key, for the owning manager's bind and refresh steps.
  Map& GetRows() { return dataMap; }
  const Row* GetDefault() const { return &defaultRow; }

 private:
  const char* ownerName;
  ResultType code;
  Map dataMap;
  Row defaultRow;
};
