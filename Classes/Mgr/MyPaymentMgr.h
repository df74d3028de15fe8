// The shop and the in-app billing bridge: the products of "Data/Shop.json", buying them for game
// money or diamonds, and buying them from the store through the app's billing class, whose answers
// come back through its native entry points. A store purchase is granted only once its text has been
// checked: signed by the store, naming an in-app product of the shop, carrying the payload its start
// was given, and with an order id never granted before. The grant is saved before the store is told
// to consume the purchase.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Base/MyDebug.h"
#include "Base/Singletonable.h"
#include "Mgr/PurchaseLedger.h"
#include "Mgr/PurchaseVerifier.h"
#include "Mgr/ShopData.h"

struct PurchaseReceipt;

class MyPaymentMgr : public Singletonable {
 public:
  static constexpr const char* kName = "MyPaymentMgr";
  /// Notify rows of a purchase the player cannot afford.
  static constexpr int kNotifyNoMoney = 24;
  static constexpr int kNotifyNoDiamond = 25;
  /// The longest text taken from the store.
  static constexpr size_t kMaxStoreText = 16384;

  using ShopMap = std::map<int32_t, std::unique_ptr<ShopData>>;

  /// Clears the item-information flag and the purchase-in-progress flag (a purchase started before a
  /// restart is still recognised by its payload), and reads the purchase ledger.
  void Create() override;
  void Load() override;
  void Bind() override;
  /// Loads the shop and asks the store for its prices.
  void Start() override;
  /// Frees the shop rows.
  void Destroy() override;

  /// Reads the shop table (a later row with the same index replaces the earlier one) and sends the
  /// in-app rows' product keys to "ReqItemInfo", in index order, also when there are none.
  void InitData();
  void ClearData() { shop.clear(); }
  const ShopMap& GetDataMap() const { return shop; }
  /// Whether the store's item information has arrived since the last Create.
  bool IsInitFinish() const { return itemInfoReceived; }
  /// Whether a store purchase has been started and no store result has come since.
  bool IsPaying() const { return paying; }

  /// The row of `index`; warning 1011 and the default row when there is none.
  const ShopData* GetData(int32_t index) const;
  /// The first row in index order with the product key; warning 1011 and the default row otherwise.
  const ShopData* GetData(const std::string& key) const;

  /// Buys row `index`. Money and diamond rows: checks that the player can pay (else the notice of
  /// row 24 or 25) and that the bag has room for the whole grant (else warning 1007), then takes the
  /// price and gives the items in one step of the item keep; true when bought. A row selling
  /// diamonds for money or diamonds changes nothing (false). In-app rows start a store purchase. An
  /// unknown index or price type is warning 1011 and false.
  bool PayStart(int32_t index);
  /// Starts the store purchase of an in-app product with a fresh random payload, recorded in the
  /// ledger first. Refused (false): while another purchase is under way (warning 111), for a key that
  /// names no in-app row (warning 1011), when the ledger cannot be written or the bridge has no
  /// "PayStart"; the purchase flag is then left clear.
  bool PayStart(const std::string& key);

  /// The native entry points' work, on the main thread. Item information: a JSON array of
  /// {"productId", "Price"}; each price text goes to its in-app row, and the flag is set after the
  /// last element; a text that is no array is warning 107 and changes nothing.
  void OnReceiveItemInfo(const char* text);
  /// A purchase, or a restored purchase not yet consumed: `text` and its base64 `signature`. Every
  /// result clears the purchase flag. The text is granted (item keep), the keeps' files written and
  /// its order recorded, and only then is the purchase consumed ("PayEnd"). A text that fails a check
  /// is refused with a warning naming the check, neither granted nor consumed; a restored order that
  /// was granted already is consumed without a grant. Neither text is logged: only the product id
  /// and the order id cut short.
  void OnPurchased(const char* text, const char* signature);
  void OnRestore(const char* text, const char* signature);
  /// A failed or cancelled purchase: the store's code and message; clears the purchase flag.
  void OnFailed(const char* code, const char* message);

  /// Registers the four native entry points of the billing class (again after a bridge reset).
  void RegistNatives();
  /// The store key purchases verify against for the rest of the process, in place of the build's
  /// (the base64 body of its PEM form): the desktop host's store stand-in when a run trusts it.
  void SetStorePublicKey(const std::string& base64Key) { verifier.SetPublicKey(base64Key); }
  /// Tests only: the same.
  void SetStorePublicKeyForTest(const std::string& base64Key) { SetStorePublicKey(base64Key); }

 protected:
  MyPaymentMgr();

 private:
  /// Checks the purchase text and grants or consumes it (ReadPurchase); `operation` names the entry
  /// for reports. A purchase refused raises the notice of its code (notify row 1).
  void TakePurchase(const char* operation, const char* text, const char* signature, bool restored);
  /// The checks, grant and consuming of TakePurchase; the code of the warning that refused the
  /// purchase, or RESULT_PLAIN when it was granted or consumed.
  ResultType ReadPurchase(const char* operation, const char* text, const char* signature, bool restored);
  /// The in-app row the receipt names once every check has passed; null after the warning otherwise,
  /// with its code in `refused`.
  const ShopData* CheckPurchase(const char* operation, const std::string& text, const std::string& signature,
                                const PurchaseReceipt& receipt, ResultType* refused);
  /// Gives the row's items, then saves them (SaveGrant); false after the warning when the bag
  /// cannot take them.
  bool GrantPurchase(const char* operation, const ShopData& row, const PurchaseReceipt& receipt);
  /// Saves the keeps of a grant given and the ledger, then consumes the purchase; a step that fails
  /// leaves the purchase unconsumed, and the order stays among the unsaved grants until the keeps
  /// are saved.
  void SaveGrant(const char* operation, const ShopData& row, const PurchaseReceipt& receipt);
  /// Buys a money or diamond row, `diamonds` saying which; see PayStart.
  bool BuyWithCurrency(const ShopData& row, bool diamonds);
  /// Whether the bag can take the row's whole grant.
  bool HasRoomFor(const ShopData& row) const;
  void PushNotice(int notifyType) const;
  /// Tells the store the purchase of `key` was granted, so it is consumed.
  void PayEnd(const std::string& key);
  void UpdateData(const std::string& key, const std::string& price);
  void InitDataFinish();

  ShopMap shop;
  ShopData defaultRow;
  PurchaseVerifier verifier;
  PurchaseLedger ledger;
  /// Orders given in this run whose grant has not reached the disk yet: offered again, they are
  /// saved, not given twice. Forgotten by Create, which reads the keeps back from the disk.
  std::set<std::string> unsavedGrants;
  bool itemInfoReceived = false;
  bool paying = false;
};
