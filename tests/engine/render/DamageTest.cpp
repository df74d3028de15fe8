// Which pixels may differ between two frames' items, and how the boxes are merged for repainting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Damage.h"

using engine::DrawnItem;
using engine::PixelBox;

namespace {
/// Items named by one letter each, the letter's box a column of its own (a: x 0..10, b: 10..20...).
std::vector<DrawnItem> Items(const std::string& letters) {
  std::vector<DrawnItem> items;
  for (const char c : letters) {
    const int x = (c - 'a') * 10;
    items.push_back(DrawnItem{PixelBox{x, 0, x + 10, 10}, std::string(1, c)});
  }
  return items;
}

/// The letters whose boxes are among the changed ones, in order.
std::string Letters(const std::vector<PixelBox>& boxes) {
  std::string letters;
  for (char c = 'a'; c <= 'z'; ++c) {
    const int x = (c - 'a') * 10;
    if (std::count(boxes.begin(), boxes.end(), PixelBox{x, 0, x + 10, 10}) > 0) letters += c;
  }
  return letters;
}
}  // namespace

TEST(DamageTest, ChangedItemsAreThoseAddedRemovedOrOutOfTheirOrder) {
  struct Case {
    const char* before;
    const char* now;
    const char* changed;
  };
  const Case cases[] = {
      {"abc", "abc", ""},
      {"abc", "abcd", "d"},
      {"abcd", "acd", "b"},
      {"abc", "abd", "cd"},      // c changed into d
      {"abcd", "bcda", "a"},     // a went from under all to over all: only it moves
      {"abcd", "dabc", "d"},
      {"abcde", "edcba", "bcde"},  // reversed: one item can keep its place
      {"abab", "abab", ""},      // equal items pair off in order
      {"aab", "aba", "b"},
      {"", "ab", "ab"},
      {"ab", "", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.now);
    EXPECT_EQ(Letters(engine::ChangedBoxes(Items(c.before), Items(c.now))), c.changed);
  }
}

TEST(DamageTest, BoxesMergeIntoFewRectanglesOrTheWholeFrame) {
  const PixelBox frame{0, 0, 100, 100};
  // Overlapping boxes become one; boxes off the frame are cut or dropped.
  EXPECT_EQ(engine::MergeBoxes({{0, 0, 10, 10}, {5, 5, 20, 20}, {200, 200, 210, 210}, {-5, 90, 5, 120}}, frame, 8, 0.6),
            (std::vector<PixelBox>{{0, 0, 20, 20}, {0, 90, 5, 100}}));
  // Past the count the nearest ones join, and every box stays covered.
  std::vector<PixelBox> dots;
  for (int i = 0; i < 9; ++i) dots.push_back({i * 10, i * 10, i * 10 + 2, i * 10 + 2});
  const std::vector<PixelBox> few = engine::MergeBoxes(dots, frame, 4, 0.6);
  EXPECT_LE(few.size(), 4u);
  for (const PixelBox& dot : dots)
    EXPECT_TRUE(std::any_of(few.begin(), few.end(), [&](const PixelBox& r) { return r.cut(dot) == dot; }));
  // Covering more than the share: the whole frame.
  EXPECT_EQ(engine::MergeBoxes({{0, 0, 100, 70}}, frame, 8, 0.6), (std::vector<PixelBox>{frame}));
  EXPECT_TRUE(engine::MergeBoxes({{0, 0, 0, 10}}, frame, 8, 0.6).empty());
}

TEST(DamageTest, DamageGrowsOverEveryWholeItemItMeets) {
  const PixelBox frame{0, 0, 100, 100};
  std::vector<DrawnItem> items = {{{0, 0, 30, 30}, "turned", true},
                                  {{25, 25, 50, 50}, "turned too", true},
                                  {{0, 0, 100, 100}, "background", false},
                                  {{80, 80, 90, 90}, "far", true}};
  // The damage meets the first, which then meets the second; the third is never met.
  const std::vector<PixelBox> grown = engine::GrowOverWholeItems({{5, 5, 10, 10}}, items, frame, 8, 0.9);
  EXPECT_EQ(grown, (std::vector<PixelBox>{PixelBox{0, 0, 50, 50}}));
}
