#include "engine/render/Damage.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace engine {

PixelBox PixelBox::united(const PixelBox& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x1, o.x1), std::min(y1, o.y1), std::max(x2, o.x2), std::max(y2, o.y2)};
}

PixelBox PixelBox::cut(const PixelBox& o) const {
  const PixelBox box{std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
  return box.empty() ? PixelBox{} : box;
}

namespace {
/// Marks, for the sequence, which entries belong to one of its longest strictly increasing runs.
std::vector<bool> LongestIncreasing(const std::vector<size_t>& sequence) {
  // tails[k]: the index in `sequence` of the smallest last value of a run of length k + 1.
  std::vector<size_t> tails;
  std::vector<size_t> previous(sequence.size(), std::numeric_limits<size_t>::max());
  for (size_t i = 0; i < sequence.size(); ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                     [&](size_t tail, size_t value) { return sequence[tail] < value; });
    if (at != tails.begin()) previous[i] = *(at - 1);
    if (at == tails.end())
      tails.push_back(i);
    else
      *at = i;
  }
  std::vector<bool> kept(sequence.size(), false);
  for (size_t i = tails.empty() ? previous.size() : tails.back(); i < previous.size(); i = previous[i]) kept[i] = true;
  return kept;
}
}  // namespace

std::vector<PixelBox> ChangedBoxes(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now) {
  std::vector<PixelBox> changed;
  // The earlier frame's items by key, in drawing order: equal items pair off first with first.
  std::unordered_map<std::string_view, std::deque<size_t>> earlier;
  earlier.reserve(before.size());
  for (size_t i = 0; i < before.size(); ++i) earlier[before[i].key].push_back(i);
  std::vector<bool> paired(before.size(), false);
  std::vector<size_t> order;  // the earlier index of each item of `now` found there, in the new order
  std::vector<size_t> orderItem;
  for (size_t j = 0; j < now.size(); ++j) {
    const auto found = earlier.find(now[j].key);
    if (found == earlier.end() || found->second.empty()) {
      changed.push_back(now[j].box);
      continue;
    }
    paired[found->second.front()] = true;
    order.push_back(found->second.front());
    orderItem.push_back(j);
    found->second.pop_front();
  }
  for (size_t i = 0; i < before.size(); ++i)
    if (!paired[i]) changed.push_back(before[i].box);
  const std::vector<bool> inOrder = LongestIncreasing(order);
  for (size_t k = 0; k < order.size(); ++k)
    if (!inOrder[k]) changed.push_back(now[orderItem[k]].box);
  return changed;
}

std::vector<PixelBox> MergeBoxes(const std::vector<PixelBox>& boxes, const PixelBox& frame, size_t most,
                                 double wholeShare) {
  std::vector<PixelBox> merged;
  const auto growth = [](const PixelBox& a, const PixelBox& b) { return a.united(b).area() - a.area() - b.area(); };
  for (const PixelBox& raw : boxes) {
    PixelBox box = raw.cut(frame);
    if (box.empty()) continue;
    // Overlapping rectangles become one, and so on while the union meets another.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < merged.size(); ++i)
        if (merged[i].intersects(box)) {
          box = box.united(merged[i]);
          merged[i] = merged.back();
          merged.pop_back();
          grew = true;
          break;
        }
    }
    merged.push_back(box);
    // Past the count, the two rectangles whose union adds the fewest pixels become one.
    while (merged.size() > most) {
      size_t a = 0, b = 1;
      int64_t least = std::numeric_limits<int64_t>::max();
      for (size_t i = 0; i < merged.size(); ++i)
        for (size_t k = i + 1; k < merged.size(); ++k)
          if (const int64_t g = growth(merged[i], merged[k]); g < least) least = g, a = i, b = k;
      merged[a] = merged[a].united(merged[b]);
      merged[b] = merged.back();
      merged.pop_back();
      // The union may now meet others.
      for (size_t i = 0; i < merged.size();) {
        if (i != a && merged[i].intersects(merged[a])) {
          merged[a] = merged[a].united(merged[i]);
          merged[i] = merged.back();
          merged.pop_back();
          if (a == merged.size()) a = i;
          i = 0;
        } else {
          ++i;
        }
      }
    }
  }
  int64_t covered = 0;
  for (const PixelBox& box : merged) covered += box.area();
  if (static_cast<double>(covered) > wholeShare * static_cast<double>(frame.area())) return {frame};
  return merged;
}

std::vector<PixelBox> GrowOverWholeItems(std::vector<PixelBox> damage, const std::vector<DrawnItem>& items,
                                         const PixelBox& frame, size_t most, double wholeShare) {
  // Each round takes in at least one item's box for good (rectangles only grow), so the rounds end.
  for (;;) {
    std::vector<PixelBox> grown = damage;
    for (const DrawnItem& item : items) {
      const PixelBox box = item.box.cut(frame);
      if (!item.whole || box.empty()) continue;
      const auto meets = [&](const PixelBox& d) { return d.intersects(box); };
      const auto holds = [&](const PixelBox& d) { return d.cut(box) == box; };
      if (std::any_of(damage.begin(), damage.end(), meets) && std::none_of(damage.begin(), damage.end(), holds))
        grown.push_back(box);
    }
    if (grown.size() == damage.size()) return damage;
    damage = MergeBoxes(grown, frame, most, wholeShare);
  }
}

}  // namespace engine
