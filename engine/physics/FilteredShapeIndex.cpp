#include "engine/physics/FilteredShapeIndex.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Filters past this count share one grid; a battle uses about a dozen.
constexpr size_t kMaxFilters = 32;
// A shape covering more cells than this is kept aside and looked at by every query; so is one whose
// box is not finite or lies past any sensible field.
constexpr int64_t kMaxCellsOfShape = 16;
constexpr double kFarthest = 1.0e8;

bool sameFilter(const cpShapeFilter& a, const cpShapeFilter& b) {
  return a.group == b.group && a.categories == b.categories && a.mask == b.mask;
}

/// Whether Chipmunk could let shapes of the two filters meet.
bool canMeet(const cpShapeFilter& a, const cpShapeFilter& b) {
  if (a.group != CP_NO_GROUP && a.group == b.group) return false;
  return (a.categories & b.mask) != 0 && (b.categories & a.mask) != 0;
}

bool overlaps(const cpBB& a, const cpBB& b) { return a.l <= b.r && b.l <= a.r && a.b <= b.t && b.b <= a.t; }

cpBB shapeBB(void* shape) { return cpShapeGetBB(static_cast<cpShape*>(shape)); }

struct CellRange {
  int32_t i0 = 0, j0 = 0, i1 = -1, j1 = -1;
  int64_t count() const { return (static_cast<int64_t>(i1) - i0 + 1) * (static_cast<int64_t>(j1) - j0 + 1); }
};

/// The cells a box covers; false when it cannot be said in cells.
bool cellsOf(const cpBB& bb, double cellSize, CellRange& range) {
  const double inverse = 1.0 / cellSize;
  const double l = bb.l * inverse, r = bb.r * inverse, b = bb.b * inverse, t = bb.t * inverse;
  if (!(std::fabs(l) < kFarthest && std::fabs(r) < kFarthest && std::fabs(b) < kFarthest && std::fabs(t) < kFarthest))
    return false;
  if (l > r || b > t) return false;
  range.i0 = static_cast<int32_t>(std::floor(l));
  range.i1 = static_cast<int32_t>(std::floor(r));
  range.j0 = static_cast<int32_t>(std::floor(b));
  range.j1 = static_cast<int32_t>(std::floor(t));
  return true;
}

uint64_t cellKey(int32_t i, int32_t j) { return (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) | static_cast<uint32_t>(j); }

size_t cellSlot(uint64_t key, size_t mask) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdull;
  key ^= key >> 33;
  return static_cast<size_t>(key) & mask;
}

/// The shapes of one filter in a uniform grid, rebuilt from their boxes at each step.
struct Grid {
  struct Entry {
    cpShape* shape;
    cpHashValue id;
    cpBB bb{};
    CellRange cells;
    bool aside = false;
  };
  struct Link {
    uint32_t entry;
    int32_t next;
  };

  cpShapeFilter filter{};
  bool shared = false;  // the grid of every filter past the bound: paired with all
  std::vector<Entry> entries;
  bool dirty = true;

  // Open addressing from a cell to the first of its links.
  std::vector<uint64_t> keys;
  std::vector<int32_t> heads;
  std::vector<Link> links;
  std::vector<uint32_t> aside;
  std::vector<uint32_t> seen;
  uint32_t stamp = 0;

  void rebuild(double cellSize) {
    dirty = false;
    links.clear();
    aside.clear();
    size_t linkCount = 0;
    for (Entry& entry : entries) {
      entry.aside = !cellsOf(entry.bb, cellSize, entry.cells) || entry.cells.count() > kMaxCellsOfShape;
      if (!entry.aside) linkCount += static_cast<size_t>(entry.cells.count());
    }
    size_t size = 64;
    while (size < linkCount * 2) size *= 2;
    if (keys.size() != size) {
      keys.assign(size, 0);
      heads.assign(size, -1);
    } else {
      std::fill(heads.begin(), heads.end(), -1);
    }
    const size_t mask = size - 1;
    for (uint32_t e = 0; e < entries.size(); ++e) {
      const Entry& entry = entries[e];
      if (entry.aside) {
        aside.push_back(e);
        continue;
      }
      for (int32_t i = entry.cells.i0; i <= entry.cells.i1; ++i) {
        for (int32_t j = entry.cells.j0; j <= entry.cells.j1; ++j) {
          const uint64_t key = cellKey(i, j);
          size_t slot = cellSlot(key, mask);
          while (heads[slot] >= 0 && keys[slot] != key) slot = (slot + 1) & mask;
          keys[slot] = key;
          links.push_back(Link{e, heads[slot]});
          heads[slot] = static_cast<int32_t>(links.size() - 1);
        }
      }
    }
    seen.assign(entries.size(), 0);
    stamp = 0;
  }

  uint32_t nextStamp() {
    if (++stamp == 0) {
      std::fill(seen.begin(), seen.end(), 0);
      stamp = 1;
    }
    return stamp;
  }

  /// Calls `visit` with each entry whose box meets `bb`, once each.
  template <typename Visit>
  void query(const cpBB& bb, double cellSize, Visit&& visit) {
    if (dirty) rebuild(cellSize);
    CellRange range;
    if (!cellsOf(bb, cellSize, range) || range.count() >= static_cast<int64_t>(entries.size())) {
      // A box of more cells than there are shapes: looking at each shape is cheaper.
      for (Entry& entry : entries)
        if (overlaps(entry.bb, bb)) visit(entry);
      return;
    }
    const uint32_t now = nextStamp();
    const size_t mask = keys.size() - 1;
    for (int32_t i = range.i0; i <= range.i1; ++i) {
      for (int32_t j = range.j0; j <= range.j1; ++j) {
        const uint64_t key = cellKey(i, j);
        size_t slot = cellSlot(key, mask);
        while (heads[slot] >= 0 && keys[slot] != key) slot = (slot + 1) & mask;
        for (int32_t l = heads[slot]; l >= 0; l = links[static_cast<size_t>(l)].next) {
          const uint32_t e = links[static_cast<size_t>(l)].entry;
          if (seen[e] == now) continue;
          seen[e] = now;
          if (overlaps(entries[e].bb, bb)) visit(entries[e]);
        }
      }
    }
    for (uint32_t e : aside)
      if (overlaps(entries[e].bb, bb)) visit(entries[e]);
  }

  /// Calls `visit` with each pair of entries whose boxes meet, once each.
  template <typename Visit>
  void pairs(Visit&& visit) {
    for (size_t slot = 0; slot < heads.size(); ++slot) {
      if (heads[slot] < 0) continue;
      const auto i = static_cast<int32_t>(static_cast<uint32_t>(keys[slot] >> 32));
      const auto j = static_cast<int32_t>(static_cast<uint32_t>(keys[slot]));
      for (int32_t p = heads[slot]; p >= 0; p = links[static_cast<size_t>(p)].next) {
        const Entry& a = entries[links[static_cast<size_t>(p)].entry];
        for (int32_t q = links[static_cast<size_t>(p)].next; q >= 0; q = links[static_cast<size_t>(q)].next) {
          const Entry& b = entries[links[static_cast<size_t>(q)].entry];
          // A pair sharing several cells is met in the lowest of them only.
          if (std::max(a.cells.i0, b.cells.i0) != i || std::max(a.cells.j0, b.cells.j0) != j) continue;
          if (overlaps(a.bb, b.bb)) visit(a, b);
        }
      }
    }
    for (size_t n = 0; n < aside.size(); ++n) {
      const Entry& a = entries[aside[n]];
      for (const Entry& b : entries) {
        if (&a == &b || (b.aside && &b < &a)) continue;  // two set aside: once
        if (overlaps(a.bb, b.bb)) visit(a, b);
      }
    }
  }
};

struct Place {
  size_t grid;
  uint32_t entry;
};

struct Grids {
  double cellSize;
  cpSpatialIndex* statics;
  std::vector<Grid> grids;
  std::unordered_map<cpHashValue, Place> places;
  std::vector<cpHashValue> changed;  // shapes told to have a new filter since the last step

  bool meets(const Grid& a, const Grid& b) const { return a.shared || b.shared || canMeet(a.filter, b.filter); }

  size_t gridFor(const cpShapeFilter& filter) {
    size_t shared = grids.size();
    size_t empty = grids.size();
    for (size_t g = 0; g < grids.size(); ++g) {
      if (grids[g].shared)
        shared = g;
      else if (sameFilter(grids[g].filter, filter))
        return g;
      else if (grids[g].entries.empty() && empty == grids.size())
        empty = g;
    }
    if (empty != grids.size()) {
      grids[empty].filter = filter;
      return empty;
    }
    if (grids.size() < kMaxFilters) {
      grids.emplace_back();
      grids.back().filter = filter;
      return grids.size() - 1;
    }
    if (shared == grids.size()) {
      // The last filter's grid becomes the shared one; its shapes stay in it.
      shared = grids.size() - 1;
      grids[shared].shared = true;
    }
    return shared;
  }

  void put(cpShape* shape, cpHashValue id, size_t g) {
    Grid& grid = grids[g];
    grid.entries.push_back(Grid::Entry{shape, id, shape->bb, {}, false});
    grid.dirty = true;
    places[id] = Place{g, static_cast<uint32_t>(grid.entries.size() - 1)};
  }

  void take(const Place& place) {
    Grid& grid = grids[place.grid];
    if (place.entry + 1 != grid.entries.size()) {
      grid.entries[place.entry] = grid.entries.back();
      places[grid.entries[place.entry].id].entry = place.entry;
    }
    grid.entries.pop_back();
    grid.dirty = true;
  }

  /// Shapes whose filter changed since they were put move to their filter's grid.
  void regroup() {
    for (const cpHashValue id : changed) {
      const auto found = places.find(id);
      if (found == places.end()) continue;
      const Place place = found->second;
      cpShape* shape = grids[place.grid].entries[place.entry].shape;
      if (grids[place.grid].shared || sameFilter(grids[place.grid].filter, shape->filter)) continue;
      take(place);
      put(shape, id, gridFor(shape->filter));
    }
    changed.clear();
  }
};

/// The index Chipmunk calls: its own header first, as Chipmunk's indexes have it.
struct FilteredIndex {
  cpSpatialIndex base;
  Grids* grids;
};

Grids& gridsOf(cpSpatialIndex* index) { return *reinterpret_cast<FilteredIndex*>(index)->grids; }

void destroyIndex(cpSpatialIndex* index) { delete &gridsOf(index); }

int countIndex(cpSpatialIndex* index) { return static_cast<int>(gridsOf(index).places.size()); }

// Each entry keeps its shape's box as Chipmunk last cached it: a box changes only in a shape's update
// (the step's walk over every shape, here), in a reindex of the shape, or when the shape joins.
void eachIndex(cpSpatialIndex* index, cpSpatialIndexIteratorFunc func, void* data) {
  for (Grid& grid : gridsOf(index).grids) {
    for (size_t e = 0; e < grid.entries.size(); ++e) {
      cpShape* shape = grid.entries[e].shape;
      func(shape, data);
      if (e < grid.entries.size() && grid.entries[e].shape == shape) grid.entries[e].bb = shape->bb;
    }
  }
}

cpBool containsIndex(cpSpatialIndex* index, void*, cpHashValue id) {
  return gridsOf(index).places.count(id) != 0 ? cpTrue : cpFalse;
}

void insertIndex(cpSpatialIndex* index, void* obj, cpHashValue id) {
  Grids& grids = gridsOf(index);
  if (grids.places.count(id) != 0) return;
  auto* shape = static_cast<cpShape*>(obj);
  grids.put(shape, id, grids.gridFor(shape->filter));
}

void removeIndex(cpSpatialIndex* index, void*, cpHashValue id) {
  Grids& grids = gridsOf(index);
  const auto found = grids.places.find(id);
  if (found == grids.places.end()) return;
  const Place place = found->second;
  grids.places.erase(found);
  grids.take(place);
}

void reindexIndex(cpSpatialIndex* index) {
  Grids& grids = gridsOf(index);
  grids.regroup();
  for (Grid& grid : grids.grids) grid.dirty = true;
}

void reindexObjectIndex(cpSpatialIndex* index, void*, cpHashValue id) {
  Grids& grids = gridsOf(index);
  const auto found = grids.places.find(id);
  if (found == grids.places.end()) return;
  Grid& grid = grids.grids[found->second.grid];
  grid.entries[found->second.entry].bb = grid.entries[found->second.entry].shape->bb;
  grid.dirty = true;
}

void reindexQueryIndex(cpSpatialIndex* index, cpSpatialIndexQueryFunc func, void* data) {
  Grids& grids = gridsOf(index);
  grids.regroup();
  std::vector<Grid>& all = grids.grids;
  for (Grid& grid : all) grid.rebuild(grids.cellSize);
  for (Grid& grid : all)
    if (grids.meets(grid, grid)) grid.pairs([&](const Grid::Entry& a, const Grid::Entry& b) { func(a.shape, b.shape, 0, data); });
  for (size_t g = 0; g < all.size(); ++g) {
    for (size_t h = g + 1; h < all.size(); ++h) {
      if (all[g].entries.empty() || all[h].entries.empty() || !grids.meets(all[g], all[h])) continue;
      // The fewer shapes query the grid of the more.
      Grid& few = all[g].entries.size() <= all[h].entries.size() ? all[g] : all[h];
      Grid& many = &few == &all[g] ? all[h] : all[g];
      for (size_t e = 0; e < few.entries.size(); ++e) {
        cpShape* shape = few.entries[e].shape;
        many.query(few.entries[e].bb, grids.cellSize, [&](const Grid::Entry& other) { func(shape, other.shape, 0, data); });
      }
    }
  }
  if (cpSpatialIndexCount(grids.statics) > 0)
    for (Grid& grid : all)
      for (size_t e = 0; e < grid.entries.size(); ++e)
        cpSpatialIndexQuery(grids.statics, grid.entries[e].shape, grid.entries[e].bb, func, data);
}

void queryIndex(cpSpatialIndex* index, void* obj, cpBB bb, cpSpatialIndexQueryFunc func, void* data) {
  Grids& grids = gridsOf(index);
  for (Grid& grid : grids.grids)
    grid.query(bb, grids.cellSize, [&](const Grid::Entry& entry) {
      if (entry.shape != obj) func(obj, entry.shape, 0, data);
    });
}

void segmentQueryIndex(cpSpatialIndex* index, void* obj, cpVect a, cpVect b, cpFloat tExit,
                       cpSpatialIndexSegmentQueryFunc func, void* data) {
  // Rare outside the battle: every shape whose box meets the segment's box is offered.
  const cpVect end = cpvlerp(a, b, std::isfinite(tExit) ? std::fmin(tExit, 1.0) : 1.0);
  const cpBB bb = cpBBNew(std::fmin(a.x, end.x), std::fmin(a.y, end.y), std::fmax(a.x, end.x), std::fmax(a.y, end.y));
  Grids& grids = gridsOf(index);
  for (Grid& grid : grids.grids) grid.query(bb, grids.cellSize, [&](const Grid::Entry& entry) { func(obj, entry.shape, data); });
}

cpSpatialIndexClass filteredClass = {
    destroyIndex,   countIndex,         eachIndex,         containsIndex, insertIndex,      removeIndex,
    reindexIndex,   reindexObjectIndex, reindexQueryIndex, queryIndex,    segmentQueryIndex,
};

}  // namespace

void NoteShapeFilterChanged(cpShape* shape) {
  cpSpace* space = cpShapeGetSpace(shape);
  if (space == nullptr || space->dynamicShapes == nullptr || space->dynamicShapes->klass != &filteredClass) return;
  Grids& grids = gridsOf(space->dynamicShapes);
  grids.changed.push_back(shape->hashid);
  // A world that does not step while masks keep changing keeps no more notes than it has shapes.
  if (grids.changed.size() > 2 * grids.places.size() + 64) grids.regroup();
}

void UseFilteredShapeIndex(cpSpace* space, double cellSize) {
  // Chipmunk frees an index with its own free(): the header is allocated as it allocates.
  auto* index = static_cast<FilteredIndex*>(std::calloc(1, sizeof(FilteredIndex)));
  if (index == nullptr) throw std::bad_alloc();
  cpSpatialIndex* statics = cpSpaceHashNew(cellSize, 61, shapeBB, nullptr);
  index->grids = new Grids{cellSize, statics, {}, {}, {}};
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
