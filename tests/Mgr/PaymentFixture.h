// Fixture of the shop and billing suites: small item, notice and shop tables, the wallet and the
// bag read from an empty writable directory, and the billing stand-in installed in the Java bridge
// with its test key as the store's public key. The shop is loaded and its prices have arrived.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Mgr/MyPaymentMgr.h"
#include "engine/platform/BillingStore.h"
#include "engine/platform/JavaBridge.h"
#include "support/GameFixture.h"

class PaymentTest : public GameTest {
 protected:
  /// The shop every test starts with:
  /// 1 and 2 diamonds from the store ("gem.60" 60, "gem.300" 300 + 30); 3 five keys (+1) for 25
  /// diamonds; 4 3000 money for 10 diamonds; 5 three re-roll scrolls for 1500 money (the bag holds
  /// at most 5); 6 and 7 diamonds for money, respectively for diamonds; 8 of an unknown price type;
  /// 9 a store product the store does not sell ("gem.old").
  static constexpr const char* kShop = R"([
    {"Shop_Index":1,"Shop_ItemType":2,"Shop_ItemNum":60,"Shop_ItemBonusNum":0,"Shop_PriceType":3,"Shop_PriceNum":"gem.60"},
    {"Shop_Index":2,"Shop_ItemType":2,"Shop_ItemNum":300,"Shop_ItemBonusNum":30,"Shop_PriceType":3,"Shop_PriceNum":"gem.300"},
    {"Shop_Index":3,"Shop_ItemType":18,"Shop_ItemNum":5,"Shop_ItemBonusNum":1,"Shop_PriceType":2,"Shop_PriceNum":25},
    {"Shop_Index":4,"Shop_ItemType":1,"Shop_ItemNum":3000,"Shop_ItemBonusNum":0,"Shop_PriceType":2,"Shop_PriceNum":10},
    {"Shop_Index":5,"Shop_ItemType":17,"Shop_ItemNum":3,"Shop_ItemBonusNum":0,"Shop_PriceType":1,"Shop_PriceNum":1500},
    {"Shop_Index":6,"Shop_ItemType":2,"Shop_ItemNum":10,"Shop_ItemBonusNum":0,"Shop_PriceType":1,"Shop_PriceNum":100},
    {"Shop_Index":7,"Shop_ItemType":2,"Shop_ItemNum":10,"Shop_ItemBonusNum":0,"Shop_PriceType":2,"Shop_PriceNum":5},
    {"Shop_Index":8,"Shop_ItemType":15,"Shop_ItemNum":1,"Shop_ItemBonusNum":0,"Shop_PriceType":9,"Shop_PriceNum":1},
    {"Shop_Index":9,"Shop_ItemType":2,"Shop_ItemNum":1,"Shop_ItemBonusNum":0,"Shop_PriceType":3,"Shop_PriceNum":"gem.old"}])";

  void SetUp() override;
  void TearDown() override;

  static MyPaymentMgr* payment() { return MySingleton<MyPaymentMgr>::GetInstance(); }
  static MyPlayerKeep* player() { return MySingleton<MyPlayerKeep>::GetInstance(); }
  static MyPropKeep* bag() { return MySingleton<MyPropKeep>::GetInstance(); }
  static engine::BillingStore* store() { return engine::BillingStore::getInstance(); }
  static engine::JavaBridge* java() { return engine::JavaBridge::getInstance(); }

  /// Writes "Data/Shop.json" and loads the shop again, then delivers the store's prices.
  void LoadShop(const std::string& table);
  /// The names of the billing class's methods called since the last clearCalls, in order.
  static std::vector<std::string> BillingCalls();
  /// The text the save file `name` holds; nothing when it is missing or damaged.
  std::optional<std::string> Saved(const std::string& name) const;
  static uint64_t Warnings(int code);

  TempDir resources_;

 private:
  std::string oldResourceRoot_;
};
