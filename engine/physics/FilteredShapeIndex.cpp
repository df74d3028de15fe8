#include "engine/physics/FilteredShapeIndex.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cstdlib>
#include <new>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Filters past this count share one hash; a battle uses about a dozen.
constexpr size_t kMaxFilters = 32;
// A hash starts small, so that the table a step clears stays small for a filter of few shapes, and
// grows to about four cells an object.
constexpr int kFirstCells = 61;
constexpr int kCellsPerObject = 4;

bool sameFilter(const cpShapeFilter& a, const cpShapeFilter& b) {
  return a.group == b.group && a.categories == b.categories && a.mask == b.mask;
}

/// Whether Chipmunk could let shapes of the two filters meet.
bool canMeet(const cpShapeFilter& a, const cpShapeFilter& b) {
  if (a.group != CP_NO_GROUP && a.group == b.group) return false;
  return (a.categories & b.mask) != 0 && (b.categories & a.mask) != 0;
}

cpBB shapeBB(void* shape) { return cpShapeGetBB(static_cast<cpShape*>(shape)); }

struct Bucket {
  cpShapeFilter filter{};
  bool shared = false;  // the hash of every filter past the bound: paired with all
  cpSpatialIndex* hash = nullptr;
  int count = 0;
  int cells = kFirstCells;
};

struct Member {
  cpShape* shape;
  size_t bucket;
};

struct Buckets {
  double cellSize;
  std::vector<Bucket> buckets;
  std::unordered_map<cpHashValue, Member> members;

  bool meets(const Bucket& a, const Bucket& b) const { return a.shared || b.shared || canMeet(a.filter, b.filter); }

  size_t bucketFor(const cpShapeFilter& filter) {
    size_t shared = buckets.size();
    size_t empty = buckets.size();
    for (size_t i = 0; i < buckets.size(); ++i) {
      Bucket& bucket = buckets[i];
      if (bucket.shared) {
        shared = i;
      } else if (sameFilter(bucket.filter, filter)) {
        return i;
      } else if (bucket.count == 0 && empty == buckets.size()) {
        empty = i;
      }
    }
    if (empty != buckets.size()) {
      buckets[empty].filter = filter;
      return empty;
    }
    if (buckets.size() < kMaxFilters) {
      Bucket bucket;
      bucket.filter = filter;
      bucket.hash = cpSpaceHashNew(cellSize, bucket.cells, shapeBB, nullptr);
      buckets.push_back(bucket);
      return buckets.size() - 1;
    }
    if (shared == buckets.size()) {
      // The last filter's bucket becomes the shared one; its shapes stay in it.
      shared = buckets.size() - 1;
      buckets[shared].shared = true;
    }
    return shared;
  }

  void put(cpShape* shape, cpHashValue hashid, size_t index) {
    Bucket& bucket = buckets[index];
    if (++bucket.count * kCellsPerObject > bucket.cells) {
      bucket.cells = bucket.count * kCellsPerObject * 2 + 1;
      // Resizing empties the cells: the shapes already in go back before the new one joins.
      cpSpaceHashResize(reinterpret_cast<cpSpaceHash*>(bucket.hash), cellSize, bucket.cells);
      cpSpatialIndexReindex(bucket.hash);
    }
    cpSpatialIndexInsert(bucket.hash, shape, hashid);
    members[hashid] = Member{shape, index};
  }

  void take(const Member& member, cpHashValue hashid) {
    Bucket& bucket = buckets[member.bucket];
    cpSpatialIndexRemove(bucket.hash, member.shape, hashid);
    --bucket.count;
  }

  /// Shapes whose filter changed since they were put move to their filter's hash.
  void regroup() {
    std::vector<std::pair<cpHashValue, Member>> moved;
    for (const auto& [hashid, member] : members) {
      const Bucket& bucket = buckets[member.bucket];
      if (!bucket.shared && !sameFilter(bucket.filter, cpShapeGetFilter(member.shape))) moved.emplace_back(hashid, member);
    }
    for (const auto& [hashid, member] : moved) {
      take(member, hashid);
      put(member.shape, hashid, bucketFor(cpShapeGetFilter(member.shape)));
    }
  }
};

/// The index Chipmunk calls: its own header first, as Chipmunk's indexes have it.
struct FilteredIndex {
  cpSpatialIndex base;
  Buckets* buckets;
};

Buckets& bucketsOf(cpSpatialIndex* index) { return *reinterpret_cast<FilteredIndex*>(index)->buckets; }

void destroyIndex(cpSpatialIndex* index) {
  Buckets* buckets = &bucketsOf(index);
  for (Bucket& bucket : buckets->buckets) cpSpatialIndexFree(bucket.hash);
  delete buckets;
}

int countIndex(cpSpatialIndex* index) { return static_cast<int>(bucketsOf(index).members.size()); }

void eachIndex(cpSpatialIndex* index, cpSpatialIndexIteratorFunc func, void* data) {
  for (Bucket& bucket : bucketsOf(index).buckets) cpSpatialIndexEach(bucket.hash, func, data);
}

cpBool containsIndex(cpSpatialIndex* index, void*, cpHashValue hashid) {
  return bucketsOf(index).members.count(hashid) != 0 ? cpTrue : cpFalse;
}

void insertIndex(cpSpatialIndex* index, void* obj, cpHashValue hashid) {
  Buckets& buckets = bucketsOf(index);
  if (buckets.members.count(hashid) != 0) return;
  auto* shape = static_cast<cpShape*>(obj);
  buckets.put(shape, hashid, buckets.bucketFor(cpShapeGetFilter(shape)));
}

void removeIndex(cpSpatialIndex* index, void*, cpHashValue hashid) {
  Buckets& buckets = bucketsOf(index);
  const auto found = buckets.members.find(hashid);
  if (found == buckets.members.end()) return;
  buckets.take(found->second, hashid);
  buckets.members.erase(found);
}

void reindexIndex(cpSpatialIndex* index) {
  Buckets& buckets = bucketsOf(index);
  buckets.regroup();
  for (Bucket& bucket : buckets.buckets) cpSpatialIndexReindex(bucket.hash);
}

void reindexObjectIndex(cpSpatialIndex* index, void* obj, cpHashValue hashid) {
  Buckets& buckets = bucketsOf(index);
  const auto found = buckets.members.find(hashid);
  if (found != buckets.members.end()) cpSpatialIndexReindexObject(buckets.buckets[found->second.bucket].hash, obj, hashid);
}

void reindexQueryIndex(cpSpatialIndex* index, cpSpatialIndexQueryFunc func, void* data) {
  Buckets& buckets = bucketsOf(index);
  buckets.regroup();
  std::vector<Bucket>& all = buckets.buckets;
  // Each hash is brought up to date (pairing its own shapes when its filter meets itself) before
  // any other hash queries it.
  for (Bucket& bucket : all) {
    if (bucket.count > 0 && buckets.meets(bucket, bucket))
      cpSpatialIndexReindexQuery(bucket.hash, func, data);
    else
      cpSpatialIndexReindex(bucket.hash);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      if (all[i].count == 0 || all[j].count == 0 || !buckets.meets(all[i], all[j])) continue;
      // The fewer shapes query the hash of the more.
      const bool iQueries = all[i].count <= all[j].count;
      cpSpatialIndexCollideStatic(iQueries ? all[i].hash : all[j].hash, iQueries ? all[j].hash : all[i].hash, func, data);
    }
  }
  for (Bucket& bucket : all) cpSpatialIndexCollideStatic(bucket.hash, index->staticIndex, func, data);
}

void queryIndex(cpSpatialIndex* index, void* obj, cpBB bb, cpSpatialIndexQueryFunc func, void* data) {
  for (Bucket& bucket : bucketsOf(index).buckets) cpSpatialIndexQuery(bucket.hash, obj, bb, func, data);
}

void segmentQueryIndex(cpSpatialIndex* index, void* obj, cpVect a, cpVect b, cpFloat tExit,
                       cpSpatialIndexSegmentQueryFunc func, void* data) {
  for (Bucket& bucket : bucketsOf(index).buckets) cpSpatialIndexSegmentQuery(bucket.hash, obj, a, b, tExit, func, data);
}

cpSpatialIndexClass filteredClass = {
    destroyIndex,   countIndex,         eachIndex,         containsIndex, insertIndex,      removeIndex,
    reindexIndex,   reindexObjectIndex, reindexQueryIndex, queryIndex,    segmentQueryIndex,
};

}  // namespace

void UseFilteredShapeIndex(cpSpace* space, double cellSize) {
  // Chipmunk frees an index with its own free(): the header is allocated as it allocates.
  auto* index = static_cast<FilteredIndex*>(std::calloc(1, sizeof(FilteredIndex)));
  if (index == nullptr) throw std::bad_alloc();
  index->buckets = new Buckets{cellSize, {}, {}};
  cpSpatialIndex* statics = cpSpaceHashNew(cellSize, kFirstCells, shapeBB, nullptr);
  index->base.klass = &filteredClass;
  index->base.bbfunc = shapeBB;
  index->base.staticIndex = statics;
  statics->dynamicIndex = &index->base;
  cpSpatialIndexFree(space->staticShapes);
  cpSpatialIndexFree(space->dynamicShapes);
  space->staticShapes = statics;
  space->dynamicShapes = &index->base;
}

}  // namespace engine
