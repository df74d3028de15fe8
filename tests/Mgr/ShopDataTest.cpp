// The shop table and the store's prices: rows read and checked at load, the product keys asked for,
// and the price texts the store sends.
#include <map>

#include "Mgr/PaymentFixture.h"
#include "engine/platform/NativeBridge.h"

namespace {
using ShopTest = PaymentTest;

TEST_F(ShopTest, RowsAreCheckedAtLoadAndTheirKeysAskedInIndexOrder) {
  LoadShop(R"([
    {"Shop_Index":4,"Shop_ItemType":17,"Shop_ItemNum":1,"Shop_ItemBonusNum":0,"Shop_PriceType":1,"Shop_PriceNum":50},
    {"Shop_Index":2,"Shop_ItemType":2,"Shop_ItemNum":60,"Shop_ItemBonusNum":0,"Shop_PriceType":3,"Shop_PriceNum":"gem.60"},
    {"Shop_Index":3,"Shop_ItemType":2,"Shop_ItemNum":9,"Shop_ItemBonusNum":0,"Shop_PriceType":3,"Shop_PriceNum":"gem 9"},
    {"Shop_Index":5,"Shop_ItemType":17,"Shop_ItemNum":1,"Shop_ItemBonusNum":0,"Shop_PriceType":2,"Shop_PriceNum":-5},
    {"Shop_Index":6,"Shop_ItemType":0,"Shop_ItemNum":1,"Shop_ItemBonusNum":0,"Shop_PriceType":1,"Shop_PriceNum":5},
    {"Shop_Index":7,"Shop_ItemType":17,"Shop_ItemNum":1,"Shop_ItemBonusNum":-1,"Shop_PriceType":1,"Shop_PriceNum":5},
    {"Shop_Index":8,"Shop_ItemType":17,"Shop_ItemNum":2147483647,"Shop_ItemBonusNum":9,"Shop_PriceType":7,"Shop_PriceNum":5},
    {"Shop_Index":1,"Shop_ItemType":2,"Shop_ItemNum":300,"Shop_ItemBonusNum":30,"Shop_PriceType":3,"Shop_PriceNum":"gem.300"},
    {"Shop_Index":4,"Shop_ItemType":18,"Shop_ItemNum":2,"Shop_ItemBonusNum":1,"Shop_PriceType":2,"Shop_PriceNum":25},
    {"Shop_ItemType":18,"Shop_ItemNum":2,"Shop_ItemBonusNum":1,"Shop_PriceType":2,"Shop_PriceNum":25}])");

  // Each row becomes item type, granted number, price type, product key and price text in one
  // string. Index 1 grants 300 + 30 = 330, and index 8 stays at 2147483647 where adding 9 would
  // overflow. Ten rows come in, five are dropped and one is replaced, which leaves four.
  std::map<int, std::string> rows;
  for (const auto& [index, row] : payment()->GetDataMap())
    rows[index] = std::to_string(row->itemType) + "x" + std::to_string(row->GetGrantNumber()) + " " +
                  std::to_string(row->priceType) + ":" + row->productKey + ":" + row->priceText;
  // The blank key, the negative price and bonus, the item 0 and the row without index are dropped;
  // the later row 4 replaces the earlier; type 7 is kept as 0 and its grant saturates.
  EXPECT_EQ(rows, (std::map<int, std::string>{{1, "2x330 3:gem.300:NT$150.00"},
                                               {2, "2x60 3:gem.60:NT$30.00"},
                                               {4, "18x3 2::25"},
                                               {8, "17x2147483647 0::5"}}));
  // The table lists gem.60 first, but gem.300 has index 1 and so leads. Rows with other price
  // types have no product key to ask for.
  EXPECT_EQ(store()->getRequestedItems(), (std::vector<std::string>{"gem.300", "gem.60"}));
  EXPECT_EQ(Warnings(RESULT_DATA_TABLE), 6u);
}

TEST_F(ShopTest, PricesAreTheStoresTextOnceItemInformationArrives) {
  // With the store silent, the time before its prices arrive can be observed.
  store()->setItemInfoAnswer(false);
  payment()->Create();
  LoadShop(kShop);
  MySingleton<MyDebug>::GetInstance()->ResetReportCounts();
  EXPECT_FALSE(payment()->IsInitFinish());
  // A price that the store has to supply reads "0" until then, while an in-game price shows its
  // number at once.
  EXPECT_EQ(payment()->GetData(2)->priceText, "0");
  EXPECT_EQ(payment()->GetData(3)->priceText, "25");

  auto deliver = [](const std::string& info) {
    engine::NativeBridge::getInstance()->callNative("GooglePlayIABPlugin.nativeOnReceiveItemInfo", {info});
    step();
  };
  // A lone object and a broken text are refused as a whole: one warning each, and the
  // initialisation stays open.
  deliver(R"({"productId":"gem.60","Price":"$1"})");
  deliver("[not json");
  EXPECT_EQ(Warnings(RESULT_BAD_RECORD), 2u);
  EXPECT_FALSE(payment()->IsInitFinish());

  // Only the first of the five entries is usable. The unknown product gives the one table warning,
  // while the missing price, the missing id and the bare 7 raise the bad records from 2 to 5. The
  // usable entry still counts and the initialisation finishes.
  deliver(R"([{"productId":"gem.300","Price":"NT$150.00"},{"productId":"gem.gone","Price":"$9"},)"
          R"({"productId":"gem.60"},{"Price":"$2"},7])");
  EXPECT_TRUE(payment()->IsInitFinish());
  EXPECT_EQ(payment()->GetData(2)->priceText, "NT$150.00");
  // No price arrived for this row, so it keeps its placeholder.
  EXPECT_EQ(payment()->GetData(1)->priceText, "0");
  EXPECT_EQ(Warnings(RESULT_DATA_TABLE), 1u);
  EXPECT_EQ(Warnings(RESULT_BAD_RECORD), 5u);
}
}  // namespace
