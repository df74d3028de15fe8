/*
 * Turns the saved rows into a map whose entries point straight at each row's count, and writes
 * through those pointers when a count changes. Attach hands over the rows, Build tidies and
 * indexes them, and Put then edits rows and entries together, so Attach and Build have to come
 * before it. The pointers reach into the JSON array itself, so whatever moves its elements must
 * end in Repoint.
 */
#include "Keep/PropIndex.h"

#include <algorithm>
#include <map>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/MyPropDataMgr.h"

namespace {
uint16_t idOf(const rapidjson::Value& row) { return static_cast<uint16_t>(row[0].GetUint()); }
}  // namespace

void PropIndex::Attach(rapidjson::Value* saved) {
  rows = saved;
  entries.clear();
}

bool PropIndex::Build(rapidjson::Document::AllocatorType& allocator) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  rapidjson::Value tidy(rapidjson::kArrayType);
  tidy.Reserve(rows->Size(), allocator);
  std::map<uint16_t, rapidjson::SizeType> kept;
  bool dropped = false;
  // The count test comes first: rows [5,2], [7,0], [5,9] end as [5,9] with true returned, while a
  // later [5,0] would be dropped and leave the earlier 2 standing.
  for (rapidjson::Value& row : rows->GetArray()) {
    const uint16_t id = idOf(row);
    const int count = row[1].GetInt();
    auto earlier = kept.find(id);
    if (count < 1) {
      debug->Warn(RESULT_SAVE_DATA, "MyPropKeep::InitMap drops item %d with count %d", id, count);
      dropped = true;
    } else if (earlier != kept.end()) {
      debug->Warn(RESULT_SAVE_DATA, "MyPropKeep::InitMap item %d stands twice, count %d taken", id, count);
      tidy[earlier->second][1].SetInt(count);
      dropped = true;
    } else {
      kept[id] = tidy.Size();
      tidy.PushBack(row, allocator);
    }
  }
  rows->Swap(tidy);
  entries.clear();
  MyPropDataMgr* table = MySingleton<MyPropDataMgr>::GetInstance();
  for (rapidjson::Value& row : rows->GetArray()) entries[idOf(row)] = {table->GetData(idOf(row)), &row[1]};
  return dropped;
}

const OnePropKeep* PropIndex::Find(uint16_t id) const {
  auto held = entries.find(id);
  return held == entries.end() ? nullptr : &held->second;
}

int PropIndex::GetCount(uint16_t id) const {
  const OnePropKeep* held = Find(id);
  return held ? held->count->GetInt() : 0;
}

bool PropIndex::Put(uint16_t id, int32_t count, const PropData* row, rapidjson::Document::AllocatorType& allocator) {
  auto held = entries.find(id);
  if (held == entries.end()) {
    if (count == 0) return false;
    rapidjson::Value saved(rapidjson::kArrayType);
    saved.PushBack(id, allocator).PushBack(count, allocator);
    rows->PushBack(saved, allocator);
    // The count pointer is null only until Repoint below, which sets them all, as PushBack may
    // have moved the array.
    entries[id] = {row, nullptr};
  } else if (count == 0) {
    entries.erase(held);
    rows->Erase(std::find_if(rows->Begin(), rows->End(), [id](const rapidjson::Value& saved) { return idOf(saved) == id; }));
  } else {
    if (held->second.count->GetInt() == count) return false;
    held->second.count->SetInt(count);
    return true;
  }
  Repoint();
  return true;
}

void PropIndex::Repoint() {
  // at() throws for a row without an entry, so rows and entries must hold the same ids here.
  for (rapidjson::Value& saved : rows->GetArray()) entries.at(idOf(saved)).count = &saved[1];
}
