/*
 * Checks how a list screen fills, refreshes and empties its rows, both with one item per row and
 * with several cells side by side. Two small screens load the same JSON layout and record each
 * SetListData call, and the tests compare these records with the widgets in the list view. An Init
 * call names the list and its sample row and has to come before a refresh, which then needs just
 * the new items. The plain list screen reuses its rows on refresh, while the multi-column refresh
 * builds new ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/UIBase.h"
#include "UI/UIListBase.h"
#include "UI/UIListBaseEx.h"
#include "UI/UIScreenFixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

// One SetListData call. The widget pointer is borrowed and doesn't keep the row alive, so the
// tests clear old records before they look at a refresh.
struct Filled {
  engine::ImageView* widget;
  std::string item;
  unsigned short index;
};

/// A lobby-like screen with a one-per-row list and a three-per-row grid; a tap on a row or cell
/// reports the item it was last filled with.
class ListScreen : public UIBase, public UIListBase<std::string> {
 public:
  static ListScreen* create() { return CreateScreen<ListScreen>(); }
  void InitUI() override { UIAddCsb("Lists", this); }
  void SetListData(engine::ImageView* row, const std::string& item, unsigned short index) override {
    filled.push_back({row, item, index});
    UITextSetString(row, "Row_Text", item);
    // The item is captured by value, and each fill sets the callback anew. A reused row would
    // otherwise go on reporting the item it held before the refresh.
    row->setTouchCallback([this, item](engine::Ref*, engine::Widget::TouchEventType type) {
      if (type == engine::Widget::TouchEventType::Ended) tapped.push_back(item);
    });
  }
  std::vector<Filled> filled;
  std::vector<std::string> tapped;

 private:
  // The constructor is private, so the base needs this access to build the screen from create().
  friend class UIBase;
  ListScreen() = default;
};

class GridScreen : public UIBase, public UIListBaseEx<std::string> {
 public:
  static GridScreen* create() { return CreateScreen<GridScreen>(); }
  void InitUI() override { UIAddCsb("Lists", this); }
  void SetListData(engine::ImageView* cell, const std::string& item, unsigned short index) override {
    filled.push_back({cell, item, index});
  }
  std::vector<Filled> filled;

 private:
  friend class UIBase;
  GridScreen() = default;
};

// "List" holds a note beside its sample row, which shows that filling clears everything the layout
// put there. The cells of "Grid_Row" are numbered from 1, so prefix "Cell_" and three columns lead
// to Cell_1, Cell_2 and Cell_3, each 200 wide in a row of 600.
constexpr const char* kLists = R"({
  "root": {"kind": "Panel", "size": [640, 1136], "children": [
    {"kind": "ListView", "name": "List", "position": [20, 100], "size": [600, 900], "children": [
      {"kind": "Text", "name": "List_Note", "text": "sample"},
      {"kind": "ImageView", "name": "Row", "size": [600, 100], "touchEnabled": true, "children": [
        {"kind": "Text", "name": "Row_Text"}
      ]}
    ]},
    {"kind": "ListView", "name": "Grid", "position": [20, 100], "size": [600, 900], "visible": false, "children": [
      {"kind": "ImageView", "name": "Grid_Row", "size": [600, 200], "children": [
        {"kind": "ImageView", "name": "Cell_1", "position": [0, 0], "size": [200, 200]},
        {"kind": "ImageView", "name": "Cell_2", "position": [200, 0], "size": [200, 200]},
        {"kind": "ImageView", "name": "Cell_3", "position": [400, 0], "size": [200, 200]}
      ]}
    ]}
  ]}
})";

// Items("old", 3) gives old0, old1 and old2; a count of 0 gives an empty list.
std::vector<std::string> Items(const std::string& prefix, int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back(prefix + std::to_string(i));
  return items;
}

class UIListBaseTest : public UIScreenTest {
 protected:
  void SetUp() override {
    UIScreenTest::SetUp();
    // The layout has to be written before a screen is created, since InitUI loads it by the name
    // "Lists".
    WriteResource("UI/Lists.json", kLists);
  }
  template <class Screen>
  static Screen* Bring() {
    Screen* screen = Screen::create();
    WorkRoot()->addChild(screen, 31000);
    return screen;
  }
  static engine::ListView* ListOf(UIBase* screen, const std::string& name) {
    return UIBase::UISeekListView(screen->GetRootWidget(), name);
  }
};

TEST_F(UIListBaseTest, RefreshRefillsRowsInPlaceAndResizesAtTheEnd) {
  struct Case {
    int before;
    int after;
  };
  // The pairs cover shrinking, growing, filling an empty list and emptying a full one.
  for (const Case c : {Case{5, 3}, Case{2, 4}, Case{0, 3}, Case{3, 0}}) {
    SCOPED_TRACE(std::to_string(c.before) + " rows to " + std::to_string(c.after));
    ListScreen* screen = Bring<ListScreen>();
    screen->InitListData(Items("old", c.before), screen->GetRootWidget(), "List", "Row");
    engine::ListView* list = ListOf(screen, "List");
    ASSERT_EQ(list->getChildrenCount(), static_cast<size_t>(c.before));  // the layout's sample and note are gone
    std::vector<engine::ImageView*> old;
    for (int i = 0; i < c.before; ++i) old.push_back(screen->GetRowBlock(static_cast<unsigned short>(i)));
    // A scrolled list makes the reset to 0 after the refresh visible.
    list->setScrollOffset(50.0f);

    screen->filled.clear();
    screen->RefreshListData(Items("new", c.after));
    ASSERT_EQ(screen->filled.size(), static_cast<size_t>(c.after));
    for (int i = 0; i < c.after; ++i) {
      const Filled& f = screen->filled[static_cast<size_t>(i)];
      EXPECT_EQ(f.index, i);
      EXPECT_EQ(f.item, "new" + std::to_string(i));
      EXPECT_EQ(f.widget, list->getItem(static_cast<size_t>(i)));
      EXPECT_EQ(f.widget, screen->GetRowBlock(static_cast<unsigned short>(i)));
      // Going from 2 to 4 rows, rows 0 and 1 must keep their widgets while 2 and 3 are new. Going
      // from 5 to 3, all three remaining rows are old ones.
      if (i < c.before) {
        EXPECT_EQ(f.widget, old[static_cast<size_t>(i)]) << "row " << i << " is reused";
      }
    }
    EXPECT_EQ(list->getItemCount(), static_cast<size_t>(c.after));
    // The index one past the last row gives null, which also covers row 0 of an emptied list.
    EXPECT_EQ(screen->GetRowBlock(static_cast<unsigned short>(c.after)), nullptr);
    EXPECT_EQ(list->getScrollOffset(), 0.0f);

    // The rows act on their new items.
    if (c.after > 1) {
      // Row 1 exists from two items upwards. Where it was reused, a stale callback would report
      // "old1" here.
      Tap(screen->GetRowBlock(1));
      EXPECT_EQ(screen->tapped, std::vector<std::string>{"new1"});
    }
    // The screen leaves before the next case, so it can't catch the taps meant for its successor.
    screen->removeFromParent();
  }
}

TEST_F(UIListBaseTest, GridPutsItemsSideBySideAndRebuildsOnRefresh) {
  GridScreen* screen = Bring<GridScreen>();
  engine::ListView* grid = ListOf(screen, "Grid");
  // Seven items in three columns need three rows: two full ones and a last one with a single item.
  screen->InitListDataEx(Items("item", 7), screen->GetRootWidget(), "Grid", "Grid_Row", "Cell_", 3);

  ASSERT_EQ(grid->getItemCount(), 3u);
  ASSERT_EQ(screen->filled.size(), 7u);
  for (unsigned short k = 0; k < 7; ++k) {
    const Filled& f = screen->filled[k];
    EXPECT_EQ(f.index, k);
    EXPECT_EQ(f.item, "item" + std::to_string(k));
    // Item 4, for example, belongs in Cell_2 (4 % 3 + 1) of row 1 (4 / 3).
    EXPECT_EQ(f.widget->getName(), "Cell_" + std::to_string(k % 3 + 1));
    EXPECT_EQ(f.widget->getParent(), screen->GetRowBlock(k / 3));
    EXPECT_TRUE(f.widget->isVisible());
  }
  EXPECT_EQ(screen->GetCells().size(), 7u);
  engine::ImageView* last = screen->GetRowBlock(2);
  // Cells without an item stay in the row but are hidden.
  EXPECT_FALSE(UIBase::UISeekImageView(last, "Cell_2")->isVisible());
  EXPECT_FALSE(UIBase::UISeekImageView(last, "Cell_3")->isVisible());

  engine::ImageView* first = screen->GetRowBlock(0);
  screen->filled.clear();
  screen->RefreshListDataEx(Items("again", 2));
  EXPECT_EQ(grid->getItemCount(), 1u);
  // The rows are rebuilt here, so pointers to rows or cells taken before a multi-column refresh
  // must not be used after it.
  EXPECT_NE(screen->GetRowBlock(0), first);
  EXPECT_EQ(screen->GetCells().size(), 2u);
  EXPECT_FALSE(UIBase::UISeekImageView(screen->GetRowBlock(0), "Cell_3")->isVisible());

  screen->RefreshListDataEx({});
  EXPECT_EQ(grid->getItemCount(), 0u);
  EXPECT_EQ(screen->GetRowBlock(0), nullptr);
  EXPECT_TRUE(screen->GetCells().empty());
}

TEST_F(UIListBaseTest, GridOneItemPerRowKeepsItsScrollAndZeroColumnsCountAsOne) {
  GridScreen* screen = Bring<GridScreen>();
  engine::ListView* grid = ListOf(screen, "Grid");
  // The same class can also be filled with one item per row; the whole "Grid_Row" is then the
  // widget passed to SetListData.
  screen->InitListData(Items("row", 12), screen->GetRootWidget(), "Grid", "Grid_Row");
  grid->setScrollOffset(100.0f);
  screen->RefreshListData(Items("row", 8));
  EXPECT_EQ(grid->getItemCount(), 8u);
  // The offset survives here, unlike in ListScreen, where a refresh goes back to 0. Eight rows of
  // 200 make 1600 against a view of 900, so 100 is still a valid offset.
  EXPECT_EQ(grid->getScrollOffset(), 100.0f);

  screen->filled.clear();
  // Zero columns give one warning and are treated as one, so two items take two rows and each uses
  // Cell_1.
  screen->InitListDataEx(Items("item", 2), screen->GetRootWidget(), "Grid", "Grid_Row", "Cell_", 0);
  EXPECT_EQ(warnings(RESULT_NOT_ENOUGH), 1u);
  EXPECT_EQ(grid->getItemCount(), 2u);
  ASSERT_EQ(screen->filled.size(), 2u);
  EXPECT_EQ(screen->filled[1].widget->getName(), "Cell_1");
}

TEST_F(UIListBaseTest, MissingListOrSampleLeavesTheListEmpty) {
  ListScreen* screen = Bring<ListScreen>();
  EXPECT_EQ(screen->GetRowBlock(0), nullptr);
  screen->RefreshListData(Items("never", 3));  // never filled: nothing happens
  EXPECT_TRUE(screen->filled.empty());

  // With an unknown list name nothing is filled, and the refresh that follows does nothing either.
  screen->InitListData(Items("x", 3), screen->GetRootWidget(), "NoList", "Row");
  screen->RefreshListData(Items("x", 3));
  EXPECT_TRUE(screen->filled.empty());

  // The list is found but its sample isn't: the layout's children are still removed and no row
  // takes their place.
  screen->InitListData(Items("x", 3), screen->GetRootWidget(), "List", "NoRow");
  EXPECT_EQ(ListOf(screen, "List")->getChildrenCount(), 0u);
  EXPECT_TRUE(screen->filled.empty());

  GridScreen* grid = Bring<GridScreen>();
  grid->InitListDataEx(Items("x", 3), grid->GetRootWidget(), "Grid", "Grid_Row", "Slot_", 3);
  EXPECT_EQ(ListOf(grid, "Grid")->getItemCount(), 1u);  // a row without such cells shows no item
  EXPECT_TRUE(grid->filled.empty());
}

}  // namespace
