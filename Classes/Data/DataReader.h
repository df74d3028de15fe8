// The table reader: one table file read into memory, its rows handed out one by one. A reader is
// built on the heap inside one loading function, read from row 0 upwards, then deleted.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "Data/DataReaderBase.h"
#include "Data/DataRow.h"

template <class T>
class DataReader : public DataReaderBase {
 public:
  using DataReaderBase::DataReaderBase;

  /// A new T built from row i, owned by the caller; null when i >= GetSize() (silently), when the
  /// element is not an object, or when the row rejected itself (both reported with warning 1011).
  /// A row type that reads its members through DataRow gets the checked form; any other is built
  /// from the raw row object.
  T* GetData(uint32_t i) const {
    if (i >= GetSize()) return nullptr;
    const rapidjson::Value* object = GetRowObject(i);
    if (!object) return nullptr;
    if constexpr (std::is_constructible_v<T, DataRow&>) {
      DataRow row(GetPath(), i, *object);
      T* data = new T(row);
      if (!row.IsRejected()) return data;
      delete data;
      return nullptr;
    } else {
      return new T(*object);
    }
  }

  /// Builds every row of the file at `path` in file order and hands each that is not dropped to
  /// `take`, which owns it from then on; the parsed document is freed before returning. Returns the
  /// file's row count.
  template <class Take>
  static uint32_t ReadAll(const std::string& path, Take&& take) {
    auto reader = std::make_unique<DataReader<T>>(path);
    for (uint32_t i = 0; i < reader->GetSize(); ++i) {
      if (T* row = reader->GetData(i)) take(row);
    }
    return reader->GetSize();
  }

  /// Row object i of the document for the factory tables, valid while the reader lives; null when i
  /// is past the end or the element is not an object.
  const rapidjson::Value* GetValue(uint32_t i) const { return i < GetSize() ? GetRowObject(i) : nullptr; }
};
