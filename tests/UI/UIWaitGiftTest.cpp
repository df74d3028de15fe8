// The gift box screen: rows of presents with check boxes, receiving the ticked ones or all of them
// into the bag with a notice, and the counter against 50.
#include <gtest/gtest.h>

#include <algorithm>

#include "Base/MySingleton.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPresentKeep.h"
#include "Keep/MyPropKeep.h"
#include "Mgr/MyNoticeMgr.h"
#include "UI/LobbySetFixture.h"
#include "UI/UIWaitGift.h"
#include "UI/UIWaitSet.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {
// One present, with its fields in the order box()->Add takes them: event key, item id, amount and
// day. {"E01_Newcomer", 3, 10, 3} shows as "Small Power Crystal x 10" with the reason "Newcomer
// week, day 3".
struct Present {
  const char* source;
  int32_t item;
  int32_t count;
  int32_t day;
};

// Tests start with OpenGifts, because the row helpers read through screen, which is null until
// then. The box, the bag and the notice queue are singletons, so a test can change them behind the
// open screen and compare them with what the widgets show.
class UIWaitGiftTest : public LobbySetTest {
 protected:
  /// The hub opened over a box that holds exactly `presents` (what the lobby's login check put in
  /// it is taken first), then the gift box screen.
  void OpenGifts(std::initializer_list<Present> presents) {
    OpenHub();
    box()->ReceiveAll();
    // Drops the notices queued so far, so that ReceivedNotices counts only those the test itself
    // causes.
    MySingleton<MyNoticeMgr>::GetInstance()->ClearNotice();
    for (const Present& p : presents) ASSERT_TRUE(box()->Add(p.source, p.item, p.count, p.day));
    screen = dynamic_cast<UIWaitGift*>(OpenFromHub("WaitSet_Gift", UIWaitGift::kUIIndex));
    ASSERT_NE(screen, nullptr);
  }
  static MyPresentKeep* box() { return MySingleton<MyPresentKeep>::GetInstance(); }
  static MyPropKeep* bag() { return MySingleton<MyPropKeep>::GetInstance(); }
  engine::ImageView* Row(unsigned short k) const { return screen->GetRowBlock(k); }
  size_t Rows() const { return Find<engine::ListView>(screen, "WaitSetGiftView")->getItemCount(); }
  // Row blocks share the same child names, so the search starts at Row(k) and not at the screen.
  engine::CheckBox* Check(unsigned short k) const { return Find<engine::CheckBox>(Row(k), "Gift_1_CheckBox"); }
  std::string RowText(unsigned short k, const char* name) const { return Find<engine::Text>(Row(k), name)->getString(); }
  std::string Counter() const { return Find<engine::Text>(screen, "WaitSetGift_NB")->getString(); }
  // Counts matching notices over the whole queue, so the figure adds up within a test: a later tap
  // that does nothing leaves it at 1.
  static size_t ReceivedNotices() {
    const auto& queue = MySingleton<MyNoticeMgr>::GetInstance()->GetQueue();
    return static_cast<size_t>(std::count_if(queue.begin(), queue.end(), [](const NoticeData& n) {
      return n.type == UIWaitGift::kReceivedNotify && n.title == "Gifts received";
    }));
  }
  // Toggles row k; a second Tick on the same row takes it out of the selection again.
  void Tick(unsigned short k) {
    Tap(Check(k));
    step();
  }

  UIWaitGift* screen = nullptr;
};

TEST_F(UIWaitGiftTest, RowsShowIconNameAmountAndTheReasonOfTheirEvent) {
  OpenGifts({{"E01_Newcomer", 3, 10, 3}, {"E02_Daily", 18, 1, 12}});
  ASSERT_EQ(Rows(), 2u);
  EXPECT_EQ(Counter(), "2/50");
  EXPECT_EQ(Find<engine::ImageView>(Row(0), "Gift_1_D1")->getRenderFile(), "Resources/ItemIcon/item-03.png");
  EXPECT_EQ(RowText(0, "Gift_1_Name"), "Small Power Crystal x 10");
  EXPECT_EQ(RowText(0, "Gift_1_Data"), "Newcomer week, day 3");
  EXPECT_EQ(RowText(1, "Gift_1_Name"), "Treasure Key x 1");
  EXPECT_EQ(RowText(1, "Gift_1_Data"), "Daily login, day 12");
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(UIWaitGiftTest, TickedPresentsAreReceivedFromTheHighestRowDownWithANotice) {
  OpenGifts({{"E01_Newcomer", 3, 2, 1}, {"E01_Newcomer", 9, 1, 2}, {"E01_Newcomer", 1, 500, 3}});
  // Item 1 is paid into the player's money and not into the bag, so the balance is read beforehand
  // to compare with money + 500.
  const int money = MySingleton<MyPlayerKeep>::GetInstance()->GetMoney();
  // Rows 0 and 2 leave a gap on purpose. Were row 0 received first, two presents would remain and
  // index 2 would point past them; going from 2 down to 0 keeps both indices right.
  Tick(0);
  Tick(2);
  EXPECT_EQ(screen->GetSelection(), (std::set<uint16_t>{0, 2}));
  TapNamed(screen, "WaitSetGift_Button_2");
  EXPECT_EQ(bag()->GetNumber(PROP_ATTACK_MATERIAL_S), 2);
  EXPECT_EQ(MySingleton<MyPlayerKeep>::GetInstance()->GetMoney(), money + 500);
  EXPECT_EQ(bag()->GetNumber(PROP_MONEY_DOUBLE_5), 0) << "the unticked present stays in the box";
  ASSERT_EQ(Rows(), 1u);
  EXPECT_EQ(RowText(0, "Gift_1_Name"), "Coin Charm (5 battles) x 1");
  EXPECT_EQ(Counter(), "1/50");
  EXPECT_TRUE(screen->GetSelection().empty());
  EXPECT_FALSE(Check(0)->isSelected()) << "a refilled row starts unticked";
  // Two presents received with one tap give one notice, not two.
  EXPECT_EQ(ReceivedNotices(), 1u);

  // The refilled row ticks as its new present.
  Tick(0);
  TapNamed(screen, "WaitSetGift_Button_2");
  EXPECT_EQ(bag()->GetNumber(PROP_MONEY_DOUBLE_5), 1);
  EXPECT_EQ(Counter(), "0/50");
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(UIWaitGiftTest, TickingAndUntickingLeavesNothingToReceive) {
  OpenGifts({{"E01_Newcomer", 3, 2, 1}});
  Tick(0);
  Tick(0);
  EXPECT_TRUE(screen->GetSelection().empty());
  TapNamed(screen, "WaitSetGift_Button_2");
  EXPECT_EQ(box()->GetSize(), 1);
  EXPECT_EQ(ReceivedNotices(), 0u);
}

TEST_F(UIWaitGiftTest, ReceiveAllEmptiesTheBoxIntoTheBagAndAnEmptyBoxDoesNothing) {
  // Item 4 comes in two presents, 3 and 1, so the bag must end with 4 of it.
  OpenGifts({{"E01_Newcomer", 4, 3, 1}, {"E02_Daily", 18, 2, 5}, {"E02_Daily", 4, 1, 6}});
  // One ticked row shows that this button ignores the selection: rows 0 and 2 are received as
  // well, and the tick is cleared.
  Tick(1);
  TapNamed(screen, "WaitSetGift_Button_1");
  EXPECT_EQ(bag()->GetNumber(PROP_ATTACK_MATERIAL_M), 4);
  EXPECT_EQ(bag()->GetNumber(PROP_TBOX_KEY), 2);
  EXPECT_EQ(Rows(), 0u);
  EXPECT_EQ(Counter(), "0/50");
  EXPECT_TRUE(screen->GetSelection().empty());
  EXPECT_EQ(ReceivedNotices(), 1u);

  TapNamed(screen, "WaitSetGift_Button_1");
  TapNamed(screen, "WaitSetGift_Button_2");
  EXPECT_EQ(ReceivedNotices(), 1u) << "an empty box raises no notice";
}

TEST_F(UIWaitGiftTest, AnEmptyBoxCountsZeroAndAFullOneCountsPastFifty) {
  OpenGifts({});
  EXPECT_EQ(Counter(), "0/50");
  TapNamed(screen, "WaitSetGift_Button_1");
  EXPECT_EQ(ReceivedNotices(), 0u);

  for (int day = 1; day <= 60; ++day) ASSERT_TRUE(box()->Add("E02_Daily", 3, 1, day));
  // The presents went into the box behind the open screen, so the list is refreshed before it is
  // read.
  screen->RefreshGiftList();
  // The 50 does not cap the box: all 60 adds succeed and each present gets a row.
  EXPECT_EQ(Counter(), "60/50");
  EXPECT_EQ(Rows(), 60u);
}

TEST_F(UIWaitGiftTest, APresentWithoutAnItemRowIsLeftBlankAndCannotBeTicked) {
  OpenGifts({{"E01_Newcomer", 3, 2, 1}, {"E01_Newcomer", 9, 1, 2}});
  // Receives by UID, not by position. The charm then moves to index 0, and the two adds below take
  // index 1 (id 999) and index 2 (id 65539).
  ASSERT_TRUE(box()->Receive(static_cast<uint32_t>((*box())[0]->GetUID())));
  ASSERT_TRUE(box()->Add("E01_Newcomer", 999, 1, 4));
  // 65536 + 3 cut down to 16 bits is 3, the small crystal, so a lookup that narrows the id would
  // show crystals here.
  ASSERT_TRUE(box()->Add("E01_Newcomer", 65536 + 3, 1, 5));
  screen->RefreshGiftList();
  ASSERT_EQ(Rows(), 3u);
  EXPECT_EQ(RowText(2, "Gift_1_Name"), "") << "an id past the table's keys is no crystal";
  EXPECT_EQ(RowText(0, "Gift_1_Name"), "Coin Charm (5 battles) x 1");
  EXPECT_EQ(RowText(1, "Gift_1_Name"), "") << "the row that showed the crystals keeps none of it";
  EXPECT_EQ(RowText(1, "Gift_1_Data"), "");
  EXPECT_EQ(Find<engine::ImageView>(Row(1), "Gift_1_D1")->getRenderFile(), "");
  // Row 1 holds id 999, which has no item data, so its tick must not enter the selection.
  Tick(1);
  EXPECT_TRUE(screen->GetSelection().empty());
}
}  // namespace
