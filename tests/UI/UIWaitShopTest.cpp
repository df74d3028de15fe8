// The shop screen on a real lobby with the shipped shop and the billing stand-in: hidden until the
// store has told its prices, the products three to a page, purchases for money and diamonds
// confirmed and paid once, and a store purchase granted once and only after it verified.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "BuildSettings.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Keep/PropType.h"
#include "Mgr/MyPaymentMgr.h"
#include "Mgr/PaymentInterface.h"
#include "UI/LobbyScreenFixture.h"
#include "UI/UIWaitShop.h"
#include "engine/platform/BillingStore.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/ListView.h"

namespace {
// Plays through the shop in a real lobby, with a billing store that the tests control. SetUp
// readies the store and its prices before Open enters the lobby, funds the player and taps the
// shop button. From there a purchase takes one of two paths: coins and diamonds go through a
// confirmation box that Answer replies to, while store products go to the payment manager, which
// grants them once their signature verifies. Tests name a product by its number from 1 to 12, and
// the helpers turn that into page, slot and widget name.
constexpr PropType kSummonTicket = static_cast<PropType>(15);

// The shipped shop: 1 to 3 diamonds from the store (60; 300 + 30; 680 + 120), 4 3000 coins for 10
// diamonds, 10 five summon tickets for 4500 coins; twelve products on four pages.
class UIWaitShopTest : public LobbyScreenTest {
 protected:
  void SetUp() override {
    LobbyScreenTest::SetUp();
    // Comes before the install and the products, so that nothing set up by an earlier test
    // remains.
    store()->reset();
    store()->install(PaymentInterface::GetClassPath());
    store()->setProduct("tibolo.diamond.60", "NT$30.00");
    store()->setProduct("tibolo.diamond.300", "NT$150.00");
    // A price in another currency among the NT ones, for the check that its decimals stay.
    store()->setProduct("tibolo.diamond.680", "US$9.99");
    payment()->RegistNatives();  // the store's answers, should an earlier test have reset the bridge
    // The store signs with its own key, so the manager has to verify against that one; with the
    // shipped key no test purchase would pass.
    payment()->SetStorePublicKeyForTest(store()->getPublicKey());
  }
  void TearDown() override {
    // The manager is a singleton, so the shipped key is put back for whatever uses it next.
    payment()->SetStorePublicKeyForTest(BuildSettings::kStorePublicKey);
    store()->reset();
    engine::JavaBridge::getInstance()->reset();
    LobbyScreenTest::TearDown();
  }
  // Money and diamonds are added once the lobby is up and before the shop opens. The tests rely on
  // a new player owning none, so the arguments are the full balances.
  UIWaitShop* Open(int money = 0, int diamonds = 0) {
    Lobby();
    EXPECT_TRUE(player()->AddMoney(money));
    EXPECT_TRUE(player()->AddDiamond(diamonds));
    screen = OpenByButton<UIWaitShop>("Wait_Shop");
    return screen;
  }
  engine::Node* Page(int page) const { return Seek(screen, "WaitShop_P" + std::to_string(page)); }
  // The format must take exactly two ints, slot first and page second. The names used here are far
  // shorter than the 64 byte buffer.
  std::string Slot(const char* format, int slot, int page) const {
    char name[64];
    std::snprintf(name, sizeof name, format, slot, page);
    return name;
  }
  /// The buy button of the n-th product (1-based).
  engine::Button* Buy(int n) const {
    // Three products to a page: n = 10 gives page 9 / 3 + 1 = 4 and slot 9 % 3 + 1 = 1, so
    // "WaitShop_Item1Buy_P4".
    return Seek<engine::Button>(Page((n - 1) / 3 + 1), Slot("WaitShop_Item%dBuy_P%d", (n - 1) % 3 + 1, (n - 1) / 3 + 1));
  }
  /// Scrolls the product's page into view and touches its buy button.
  void TapBuy(int n) {
    auto* list = Seek<engine::ListView>(screen, "WaitShop_ListView");
    // One page's step in the list is its height plus the gap between items. Page 1 stands for all,
    // which holds while the pages are equally high.
    const float pageHeight = Page(1)->getContentSize().height + list->getItemsMargin();
    // The division is done in integers before the cast, so products 1 to 3 scroll by 0 and product
    // 10 by three whole pages.
    list->setScrollOffset(pageHeight * static_cast<float>((n - 1) / 3));
    Tap(Buy(n));
    step();
  }
  static engine::BillingStore* store() { return engine::BillingStore::getInstance(); }
  static MyPaymentMgr* payment() { return MySingleton<MyPaymentMgr>::GetInstance(); }
  static MyPlayerKeep* player() { return MySingleton<MyPlayerKeep>::GetInstance(); }
  static int Items(PropType item) { return MySingleton<MyPropKeep>::GetInstance()->GetNumber(item); }

  UIWaitShop* screen = nullptr;
};

TEST_F(UIWaitShopTest, TheShopShowsOnlyOnceTheStoreHasToldItsPrices) {
  // Keeps the store silent, so the screen is built but has no prices yet.
  store()->setItemInfoAnswer(false);
  Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->isVisible());
  EXPECT_FALSE(screen->IsProductBuilt());
  EXPECT_FLOAT_EQ(Seek(wait, "Wait_Shop")->getPositionY(), UIWait::kToolButtonDownY) << "reported hidden";

  // Hands the manager the missing answer directly. One priced product is enough for the next tap
  // to show the shop.
  payment()->OnReceiveItemInfo(R"([{"productId":"tibolo.diamond.60","Price":"NT$30.00"}])");
  Tap(Seek(wait, "Wait_Shop"));
  step();
  EXPECT_TRUE(screen->isVisible());
  EXPECT_FLOAT_EQ(Seek(wait, "Wait_Shop")->getPositionY(), UIWait::kToolButtonUpY);
  EXPECT_EQ(TextOf(Page(1), "WaitShop_Item1BuyNB_P1"), "NT$30");
}

TEST_F(UIWaitShopTest, ProductsFillThreeSlotsAPageWithNumberBonusAndPrice) {
  Open();
  ASSERT_TRUE(screen->isVisible());
  EXPECT_EQ(TextOf(Page(1), "WaitShop_Item1NB_P1"), "60");
  EXPECT_FALSE(Seek(Page(1), "WaitShop_Item1Bonus_P1")->isVisible()) << "bonus 0";
  EXPECT_TRUE(Seek(Page(1), "WaitShop_Item2Bonus_P1")->isVisible());
  EXPECT_EQ(TextOf(Page(1), "WaitShop_Item2BonusNB_P1"), "Bonus +30");
  EXPECT_EQ(TextOf(Page(1), "WaitShop_Item2BuyNB_P1"), "NT$150");
  EXPECT_EQ(TextOf(Page(1), "WaitShop_Item3BuyNB_P1"), "US$9.99") << "only NT prices lose their decimals";
  EXPECT_EQ(TextOf(Page(2), "WaitShop_Item1NB_P2"), "3000");
  // Product 4 costs diamonds, and its price is the bare number without a currency sign.
  EXPECT_EQ(TextOf(Page(2), "WaitShop_Item1BuyNB_P2"), "10");
  EXPECT_EQ(TextOf(Page(4), "WaitShop_Item3NB_P4"), "10");
  // The buy button and the slot's other tagged widget must both carry the product number, counted
  // on across the pages and not restarted on each.
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(Buy(n)->getTag(), n);
    EXPECT_EQ(Seek(Page((n - 1) / 3 + 1), Slot("WaitShop_Item%dD1_P%d", (n - 1) % 3 + 1, (n - 1) / 3 + 1))->getTag(), n);
  }
}

TEST_F(UIWaitShopTest, ShownPricesCutNTPricesBeforeTheirPoint) {
  const struct {
    const char* price;
    // Only a price that begins with NT is cut at its point; the thousands comma stays. "$0.99"
    // shows why others are left alone, as it would shrink to "$0".
    const char* shown;
  } cases[] = {{"NT$30.00", "NT$30"}, {"NT$1,490.50", "NT$1,490"}, {"NT$30", "NT$30"}, {"$0.99", "$0.99"}, {"4500", "4500"}};
  for (const auto& c : cases) EXPECT_EQ(UIWaitShop::ShownPrice(c.price), c.shown) << c.price;
}

TEST_F(UIWaitShopTest, AProductForMoneyOrDiamondsIsConfirmedAndPaidOnce) {
  // Enough for one of each: 5000 - 4500 leaves 500 coins, then 15 - 10 leaves 5 diamonds, and the
  // 3000 coins bought bring the money to 3500.
  Open(5000, 15);
  TapBuy(10);
  EXPECT_EQ(NoticeTitle(), "Buy for 4500 coins?");
  EXPECT_EQ(Items(kSummonTicket), 0) << "nothing before the confirmation";
  ASSERT_TRUE(Answer(true));
  EXPECT_EQ(player()->GetMoney(), 500);
  EXPECT_EQ(Items(kSummonTicket), 5);
  // The first answer closed the box, so a second finds nothing to confirm and cannot pay again.
  EXPECT_FALSE(Answer(true));

  TapBuy(4);
  EXPECT_EQ(NoticeTitle(), "Buy for 10 diamonds?");
  ASSERT_TRUE(Answer(true));
  EXPECT_EQ(player()->GetDiamond(), 5);
  EXPECT_EQ(player()->GetMoney(), 3500);
  EXPECT_EQ(TextOf(wait, "Wait_DiamondNB"), "5");
}

TEST_F(UIWaitShopTest, APurchaseThePlayerCannotPayIsRefusedAndTheConfirmationChecksAgain) {
  // One coin short of the 4500 for product 10, but exactly the 10 diamonds that product 4 costs.
  Open(4499, 10);
  TapBuy(10);
  EXPECT_EQ(NoticeTitle(), "Not enough coins") << "no confirmation for what the player cannot pay";
  DismissNotices();
  EXPECT_EQ(player()->GetMoney(), 4499);

  TapBuy(4);
  ASSERT_EQ(NoticeTitle(), "Buy for 10 diamonds?");
  ASSERT_TRUE(player()->AddDiamond(-1));  // spent elsewhere while the box was open
  // The box is still open and accepts the answer, but the balance is checked again at this point.
  // With 9 diamonds left nothing is taken and no coins arrive.
  ASSERT_TRUE(Answer(true));
  EXPECT_EQ(player()->GetDiamond(), 9);
  EXPECT_EQ(player()->GetMoney(), 4499);
  EXPECT_EQ(NoticeTitle(), "Not enough diamonds");
}

TEST_F(UIWaitShopTest, AStorePurchaseIsGrantedOnceAndOnlyAfterItVerified) {
  // Holds the purchase open until completePurchase, which leaves a moment to see that nothing is
  // granted beforehand.
  store()->setPayAnswer(engine::BillingStore::PayAnswer::Wait);
  Open();
  TapBuy(1);
  EXPECT_EQ(NoticeTitle(), "") << "the store's own dialog confirms";
  EXPECT_TRUE(payment()->IsPaying());
  EXPECT_EQ(player()->GetDiamond(), 0);

  ASSERT_TRUE(store()->completePurchase());
  step(2);
  EXPECT_EQ(player()->GetDiamond(), 60);
  // A copy, because its text and signature are sent again below, after another purchase has been
  // started.
  const engine::BillingPurchase bought = store()->getPurchases().back();
  EXPECT_TRUE(store()->getPurchases().back().consumed);

  store()->sendPurchase(bought.text, bought.signature);  // delivered again
  step(2);
  EXPECT_EQ(player()->GetDiamond(), 60) << "granted once";

  // Starts a payment for product 2, so the altered text arrives while a purchase is really under
  // way.
  TapBuy(2);
  std::string forged = bought.text;
  // 17 is the length of the product id being replaced. Only the id changes and the old signature
  // is kept, so the two no longer match; a grant would have added 300 + 30 diamonds.
  forged.replace(forged.find("tibolo.diamond.60"), 17, "tibolo.diamond.300");
  store()->sendPurchase(forged, bought.signature);
  step(2);
  EXPECT_EQ(player()->GetDiamond(), 60) << "a text its signature does not cover grants nothing";
}
}  // namespace
