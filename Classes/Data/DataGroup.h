// A nested random choice of numbers read from one member of a row: an integer is a leaf, a
// non-empty array a group whose entries are read the same way, anything else an empty group.
// Drawing picks an entry uniformly at each level until it reaches a leaf.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "Base/Random.h"
#include "Data/DataRow.h"

template <class T>
class DataGroup {
 public:
  /// The empty group handed out for an index past the end.
  static const DataGroup Empty;
  /// Levels of groups one member may nest; a group deeper than this is read as an empty entry.
  static constexpr uint8_t kMaxDepth = 8;

  DataGroup() = default;
  DataGroup(const DataGroup&) = delete;
  DataGroup& operator=(const DataGroup&) = delete;
  ~DataGroup() {
    if (isGroup) delete[] children;
  }

  /// Builds the group from `v`, once, on a fresh group. A level holds at most 255 entries: a longer
  /// array keeps its first 255, reported through `row` (warning 1011 with `key`) when given. A leaf
  /// keeps the low bits of the integer; a number that is not an integer is reported the same way and
  /// gives an empty entry. A group nested deeper than kMaxDepth is reported the same way and gives
  /// an empty entry.
  void Init(const rapidjson::Value& v, DataRow* row = nullptr, const char* key = "") { InitLevel(v, row, key, 1); }

  uint8_t GetSize() const { return count; }
  /// True for a group read from a non-empty array; a leaf or an empty group is not one.
  bool IsGroup() const { return isGroup; }

  /// Entry i: a child of a group, the leaf itself for i 0 of a leaf, Empty past the end.
  const DataGroup& operator[](uint8_t i) const {
    if (i >= count) return Empty;
    return isGroup ? children[i] : *this;
  }

  /// Calls `visit` with every leaf number of the group, depth first in entry order.
  template <class Visit>
  void ForEachLeaf(Visit&& visit) const {
    if (!isGroup) {
      if (count == 1) visit(value);
      return;
    }
    for (uint8_t k = 0; k < count; ++k) children[k].ForEachLeaf(visit);
  }

  /// A number drawn from the group: 0 when empty, the leaf's number, or the draw of a uniformly
  /// chosen child.
  T Random() const {
    const DataGroup* group = this;
    while (group->isGroup) group = &group->children[NextRandom() % group->count];
    return group->count == 0 ? T() : group->value;
  }

 private:
  void InitLevel(const rapidjson::Value& v, DataRow* row, const char* key, uint8_t depth) {
    if (v.IsArray() && !v.Empty()) {
      if (depth > kMaxDepth) {
        if (row) row->Report(key, "nests groups deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
      }
      isGroup = true;
      count = row ? row->GetListCount(v, key) : CapCount(v.Size());
      children = new DataGroup[count];
      for (uint8_t k = 0; k < count; ++k) children[k].InitLevel(v[k], row, key, static_cast<uint8_t>(depth + 1));
      return;
    }
    isGroup = false;
    if (v.IsInt()) {
      count = 1;
      value = static_cast<T>(v.GetInt());
    } else if (v.IsNumber() && row) {
      row->Report(key, "holds a number that is not an integer");
    }
  }

  static uint8_t CapCount(uint32_t size) { return static_cast<uint8_t>(size > 255 ? 255 : size); }

  bool isGroup = false;
  uint8_t count = 0;
  union {
    T value = T();
    DataGroup* children;
  };
};

template <class T>
const DataGroup<T> DataGroup<T>::Empty{};
