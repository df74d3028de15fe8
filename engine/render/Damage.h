// What a frame drew, item by item, so that the next frame of the same picture repaints only the
// pixels that changed: each primitive drawn is an item with the device pixels it may touch and a key
// of everything that decides those pixels. A pixel whose covering items kept their keys and their
// order from one frame to the next is left as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A box of whole device pixels: columns [x1, x2), rows [y1, y2).
struct PixelBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool empty() const { return x2 <= x1 || y2 <= y1; }
  int64_t area() const { return empty() ? 0 : int64_t{x2 - x1} * (y2 - y1); }
  bool intersects(const PixelBox& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
  PixelBox united(const PixelBox& o) const;
  PixelBox cut(const PixelBox& o) const;
  bool operator==(const PixelBox&) const = default;
};

/// One primitive a frame drew. A `whole` one (turned out of the pixel grid) lands on exactly the
/// pixels of a fresh drawing only when it is repainted whole, never cut by the damage.
struct DrawnItem {
  PixelBox box;
  std::string key;
  bool whole = false;
};

/// The boxes of the pixels that may differ between a picture holding the frame of `before` and one
/// of `now`: the boxes of items that appeared or vanished (an item whose key changed is both), and of
/// the items both frames hold whose order among the others changed (those outside a longest run of
/// them kept in order).
std::vector<PixelBox> ChangedBoxes(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now);

/// The boxes cut to `frame` and merged into at most `most` rectangles that cover them all; the whole
/// frame alone when they would cover more than `wholeShare` of it.
std::vector<PixelBox> MergeBoxes(const std::vector<PixelBox>& boxes, const PixelBox& frame, size_t most,
                                 double wholeShare);

/// The merged damage grown until every whole item it meets lies inside one of its rectangles; the
/// same merging as MergeBoxes.
std::vector<PixelBox> GrowOverWholeItems(std::vector<PixelBox> damage, const std::vector<DrawnItem>& items,
                                         const PixelBox& frame, size_t most, double wholeShare);

/// How the primitives of a frame drawn where it changed take part: the first pass records each
/// primitive's item and draws nothing; the second draws, in the same order, only the primitives
/// whose item meets the damage.
struct ItemTrack {
  bool recording = true;
  std::vector<DrawnItem>* items = nullptr;
  const std::vector<PixelBox>* damage = nullptr;
  size_t next = 0;
};

}  // namespace engine
