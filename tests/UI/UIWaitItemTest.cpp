// The items screen: the bag three items a row, the description panel, and using an item by the id
// its cell carries.
#include <gtest/gtest.h>

#include "Base/MySingleton.h"
#include "Keep/MyBuffKeep.h"
#include "Keep/MyPropKeep.h"
#include "UI/LobbySetFixture.h"
#include "UI/UIWait.h"
#include "UI/UIWaitItem.h"
#include "UI/UIWaitSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {
// Fills the bag singleton first and then opens the screen, so the cells reflect those items. Cells
// stand in id order, so an index follows from the ids in the bag. Tests call OpenItems before
// anything else, because screen is null until then.
class UIWaitItemTest : public LobbySetTest {
 protected:
  /// The hub opened with `items` (id, count) in the bag, then the items screen.
  void OpenItems(std::initializer_list<std::pair<PropType, int>> items) {
    OpenHub();
    for (const auto& [id, count] : items) ASSERT_TRUE(bag()->AddNumber(id, count));
    screen = dynamic_cast<UIWaitItem*>(OpenFromHub("WaitSet_Item", UIWaitItem::kUIIndex));
    ASSERT_NE(screen, nullptr);
  }
  static MyPropKeep* bag() { return MySingleton<MyPropKeep>::GetInstance(); }
  static MyBuffKeep* buffs() { return MySingleton<MyBuffKeep>::GetInstance(); }
  // The at() call checks the index, so a missing cell ends the test with an exception instead of
  // reading past the list.
  engine::ImageView* Cell(size_t k) const { return screen->GetCells().at(k); }
  // Cells share the same child names, so the search starts at the given cell.
  static std::string Count(engine::ImageView* cell) { return Find<engine::Text>(cell, "Item_1_ItemNB")->getString(); }
  static std::string Icon(engine::ImageView* cell) {
    return Find<engine::ImageView>(cell, "Item_1_Button1")->getRenderFile();
  }
  size_t Rows() const { return Find<engine::ListView>(screen, "ItemListView")->getItemCount(); }
  std::string Desc(const std::string& name) const { return Find<engine::Text>(screen, name)->getString(); }

  UIWaitItem* screen = nullptr;
};

TEST_F(UIWaitItemTest, FourItemsFillARowAndOneCellOfTheNextWithIconsCountsAndUseButtons) {
  // Both kinds are mixed here: the two charms can be used from the bag and show the use button,
  // while the crystal and PROP_WASH_TALENT hide it.
  OpenItems({{PROP_ATTACK_MATERIAL_S, 7}, {PROP_MONEY_DOUBLE_5, 2}, {PROP_TBOX_DOUBLE_5, 1}, {PROP_WASH_TALENT, 3}});
  ASSERT_EQ(screen->GetCells().size(), 4u);
  EXPECT_EQ(Rows(), 2u);
  const struct {
    const char* icon;
    const char* count;
    bool usable;
  } kCells[] = {{"Resources/ItemIcon/item-03.png", "7", false},
                {"Resources/ItemIcon/item-09.png", "2", true},
                {"Resources/ItemIcon/item-12.png", "1", true},
                {"Resources/ItemIcon/item-17.png", "3", false}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(Icon(Cell(k)), kCells[k].icon) << k;
    EXPECT_EQ(Count(Cell(k)), kCells[k].count) << k;
    EXPECT_EQ(Find<engine::Button>(Cell(k), "Item_1_Button2")->isVisible(), kCells[k].usable) << k;
  }
  // Three cells fill row 0, so the fourth item is the first cell of row 1. The two cells left over
  // exist but are hidden.
  engine::Node* secondRow = Find<engine::ListView>(screen, "ItemListView")->getItem(1);
  EXPECT_TRUE(Find<engine::ImageView>(secondRow, "Item_1_1")->isVisible());
  EXPECT_FALSE(Find<engine::ImageView>(secondRow, "Item_1_2")->isVisible());
  EXPECT_FALSE(Find<engine::ImageView>(secondRow, "Item_1_3")->isVisible());
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(UIWaitItemTest, UsingTheLastCoinCharmAddsFiveBattlesAndTheLaterCellsMoveUp) {
  // The coin charm is at index 1 with a count of 1. Using it brings the count to 0, its cell goes,
  // and the treasure charm moves from index 2 to 1.
  OpenItems({{PROP_ATTACK_MATERIAL_S, 1}, {PROP_MONEY_DOUBLE_5, 1}, {PROP_TBOX_DOUBLE_5, 2}});
  Tap(Find<engine::Button>(Cell(1), "Item_1_Button2"));
  step();
  EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes(), 5);
  EXPECT_EQ(bag()->GetNumber(PROP_MONEY_DOUBLE_5), 0);
  ASSERT_EQ(screen->GetCells().size(), 2u);
  EXPECT_EQ(Icon(Cell(1)), "Resources/ItemIcon/item-12.png");
  EXPECT_EQ(Count(Cell(1)), "2");
  EXPECT_EQ(Find<engine::ListView>(wait, "Wait_BuffListView")->getItemCount(), 1u) << "the lobby shows the buff";

  // The same index now means the treasure charm. Its count goes from 2 to 1, so this cell stays.
  Tap(Find<engine::Button>(Cell(1), "Item_1_Button2"));
  step();
  EXPECT_EQ(buffs()->GetTBoxDropDoubleTimes(), 5);
  EXPECT_EQ(Count(Cell(1)), "1");
}

TEST_F(UIWaitItemTest, ACellActsOnItsOwnItemAfterTheBagChangedUnderIt) {
  OpenItems({{PROP_MONEY_DOUBLE_5, 1}, {PROP_TBOX_DOUBLE_5, 1}});
  // Keeps the cell itself and not its index. After the add below, the bag has crystals at 0, the
  // coin charm at 1 and the treasure charm at 2, so an action that went by position 1 would hit
  // the coin charm.
  engine::ImageView* charm = Cell(1);
  // Bought elsewhere: a kind below both in id order shifts every index.
  ASSERT_TRUE(bag()->AddNumber(PROP_ATTACK_MATERIAL_S, 4));
  Tap(Find<engine::ImageView>(charm, "Item_1_Button1"));
  step();
  EXPECT_TRUE(Find<engine::ImageView>(screen, "ItemDesc")->isVisible());
  EXPECT_EQ(Desc("ItemDesc_Data1"), "Treasure Charm (5 battles)");
  EXPECT_EQ(Find<engine::ImageView>(screen, "ItemDesc_Icon")->getRenderFile(), "Resources/ItemIcon/item-12.png");
  TapNamed(screen, "ItemDesc_Close");
  EXPECT_FALSE(Find<engine::ImageView>(screen, "ItemDesc")->isVisible());

  Tap(Find<engine::Button>(charm, "Item_1_Button2"));
  step();
  EXPECT_EQ(buffs()->GetTBoxDropDoubleTimes(), 5);
  // Zero here and a count of 1 below show that the coin charm, now at that position in the bag,
  // was not used instead.
  EXPECT_EQ(buffs()->GetRewoardMoneyDoubleTimes(), 0);
  EXPECT_EQ(bag()->GetNumber(PROP_MONEY_DOUBLE_5), 1);
  EXPECT_EQ(bag()->GetNumber(PROP_ATTACK_MATERIAL_S), 4);
  EXPECT_EQ(screen->GetCells().size(), 2u) << "refilled from the bag: crystals and the coin charm";
}

TEST_F(UIWaitItemTest, ARefusedUseChangesNothingAndTheDescriptionIsWrappedAndOutlivesTheScreen) {
  OpenItems({{PROP_ATTACK_MATERIAL_S, 2}});
  // Remembered to compare the pointer later: the same cell object after the refused use means the
  // list was not built again.
  engine::ImageView* cell = Cell(0);
  // Called directly, because a crystal's cell hides its use button and offers nothing to tap.
  screen->UseItem(PROP_ATTACK_MATERIAL_S);
  EXPECT_EQ(bag()->GetNumber(PROP_ATTACK_MATERIAL_S), 2);
  EXPECT_EQ(screen->GetCells().at(0), cell) << "a refused use does not refill";

  // The bag holds no such charm here; the description needs only the item id. The line break in
  // the expected text is put in by the wrapping.
  screen->ShowItemDesc(PROP_TBOX_DOUBLE_20);
  EXPECT_EQ(Desc("ItemDesc_Data2"), "Use it to double the chance of a\ntreasure thief in your next 20 battles.");
  TapNamed(screen, "WaitSetItem_Close");
  EXPECT_FALSE(screen->isVisible());
  EXPECT_TRUE(Find<engine::ImageView>(screen, "ItemDesc")->isVisible()) << "closing the screen leaves the panel";

  // The bag changes while the screen is closed, so 2 + 3 = 5 appears only if opening fills the
  // cells again.
  ASSERT_TRUE(bag()->AddNumber(PROP_ATTACK_MATERIAL_S, 3));
  TapNamed(hub, "WaitSet_Item");
  EXPECT_EQ(Count(Cell(0)), "5") << "opening again reads the bag";
}
}  // namespace
