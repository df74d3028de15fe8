// The item bag's saved rows [id, count] together with their index by id, kept in step in one place:
// the rows change only through Put, and every change that adds or removes a row points the whole
// index at the rows again before it returns, so no entry is ever left on a row that moved.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <map>

#include "Keep/OnePropKeep.h"

struct PropData;

class PropIndex {
 public:
  using Entries = std::map<uint16_t, OnePropKeep>;

  /// Takes `rows`, the saved rows, each [id 0..65535, int count]; the index is empty until Build.
  void Attach(rapidjson::Value* rows);
  /// Empties the index; the rows stay as they are.
  void Clear() { entries.clear(); }
  /// Tidies the rows, then indexes each with its table row. A row with a count below 1 is dropped,
  /// and a later row of an id already seen gives the earlier row its count and is dropped, each with
  /// warning 1006. Returns whether rows were dropped.
  bool Build(rapidjson::Document::AllocatorType& allocator);

  /// The entries in ascending id order.
  const Entries& GetEntries() const { return entries; }
  /// The entry of a held kind, or null.
  const OnePropKeep* Find(uint16_t id) const;
  /// The count held, 0 for a kind not held.
  int GetCount(uint16_t id) const;
  /// Makes `count` the count of `id`: a kind not held gets a new row at the end (with `row`, its
  /// table row), a count of 0 removes the kind's row. Returns whether the rows changed.
  bool Put(uint16_t id, int32_t count, const PropData* row, rapidjson::Document::AllocatorType& allocator);

 private:
  /// Points every entry at its row's count again.
  void Repoint();

  rapidjson::Value* rows = nullptr;
  Entries entries;
};
