/*
 * Sells shop rows, either for in-game currency, settled at once in the bag, or through the
 * platform store. A store purchase starts in PayStart, which records a random payload in the
 * ledger and calls the billing bridge. The answer returns through the native callbacks to
 * ReadPurchase, which parses it, verifies the signature and consults the ledger before anything is
 * granted. SaveGrant then writes the keeps, records the order and only after that tells the store
 * the purchase is used. The paying flag admits one store purchase at a time.
 */
#include "Mgr/MyPaymentMgr.h"
#include "engine/base/JsonNesting.h"

#include <openssl/rand.h>
#include <rapidjson/document.h>

#include <optional>
#include <vector>

#include "Base/CoreConstants.h"
#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/DataReader.h"
#include "Data/MyPropDataMgr.h"
#include "Keep/MyPlayerKeep.h"
#include "Keep/MyPropKeep.h"
#include "Mgr/MyNoticeMgr.h"
#include "Mgr/PaymentInterface.h"
#include "Mgr/PurchaseReceipt.h"
#include "engine/platform/NativeBridge.h"

namespace {
constexpr const char* kShopTable = "Data/Shop.json";
constexpr size_t kPayloadBytes = 16;
/// How much of a failure's texts is logged.
constexpr size_t kLoggedFailureText = 64;

MyDebug* debug() { return MySingleton<MyDebug>::GetInstance(); }

/// A fresh random payload: 32 hexadecimal digits from the system's cryptographic generator; empty
/// when it fails.
std::string NewPayload() {
  unsigned char bytes[kPayloadBytes];
  // RAND_bytes returns 1 only on success; any other result leaves no usable bytes, and PayStart
  // refuses to go on with an empty payload.
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  static const char kDigits[] = "0123456789abcdef";
  std::string payload;
  for (unsigned char byte : bytes) {
    // High half first: the byte 0xA7 becomes "a7".
    payload += kDigits[byte >> 4];
    payload += kDigits[byte & 0xF];
  }
  return payload;
}

/// Argument `i` of a native call as a text; null for a missing or null Java string.
const char* TextArg(const std::vector<engine::JavaValue>& args, size_t i) {
  // An index past the end and an argument holding something other than a string both give null.
  // The pointer returned belongs to args, so it is valid only while the native call runs.
  const std::string* text = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
  return text ? text->c_str() : nullptr;
}

// Null counts as empty. A text of 64 bytes passes unchanged, while one of 70 is cut to 64 and gets
// three dots.
std::string Shorten(const char* text) {
  const std::string whole = text ? text : "";
  return whole.size() <= kLoggedFailureText ? whole : whole.substr(0, kLoggedFailureText) + "...";
}

/// The text member `name` of an item-information element; false when missing or mistyped.
bool ReadStoreText(const rapidjson::Value& element, const char* name, std::string* out) {
  // FindMember needs a JSON object, so the caller has to test IsObject first.
  auto found = element.FindMember(name);
  if (found == element.MemberEnd() || !found->value.IsString()) return false;
  out->assign(found->value.GetString(), found->value.GetStringLength());
  return true;
}
}  // namespace

MyPaymentMgr::MyPaymentMgr() {
  PaymentInterface::InitIab(kBillingInitText);
  RegistNatives();
}

// Resets what belongs to a single run and loads the ledger, which ReadPurchase needs to recognise
// issued payloads and granted orders.
void MyPaymentMgr::Create() {
  TraceStep(kName, "Create");
  itemInfoReceived = false;
  paying = false;
  unsavedGrants.clear();
  ledger.Load();
}

void MyPaymentMgr::Load() { TraceStep(kName, "Load"); }

void MyPaymentMgr::Bind() { TraceStep(kName, "Bind"); }

void MyPaymentMgr::Start() {
  TraceStep(kName, "Start");
  InitData();
}

void MyPaymentMgr::Destroy() {
  TraceStep(kName, "Destroy");
  ClearData();
}

// The handlers capture this object, so it has to outlive their registration. Argument 0 is the
// purchase text or failure code, argument 1 the signature or failure message.
void MyPaymentMgr::RegistNatives() {
  engine::NativeBridge* natives = engine::NativeBridge::getInstance();
  const std::string prefix = std::string(PaymentInterface::kClassName) + ".";
  natives->registerNative(prefix + "nativeOnReceiveItemInfo",
                          [this](const auto& args) { OnReceiveItemInfo(TextArg(args, 0)); });
  natives->registerNative(prefix + "nativeOnPurchased",
                          [this](const auto& args) { OnPurchased(TextArg(args, 0), TextArg(args, 1)); });
  natives->registerNative(prefix + "nativeOnFailed",
                          [this](const auto& args) { OnFailed(TextArg(args, 0), TextArg(args, 1)); });
  natives->registerNative(prefix + "nativeOnRestore",
                          [this](const auto& args) { OnRestore(TextArg(args, 0), TextArg(args, 1)); });
}

void MyPaymentMgr::InitData() {
  // The map takes ownership of each row. If two rows share an index, the later one replaces and
  // frees the earlier.
  DataReader<ShopData>::ReadAll(kShopTable, [this](ShopData* row) { shop[row->index].reset(row); });
  std::vector<std::string> keys;
  for (const auto& [index, row] : shop) {
    // Rows without a product key are unknown to the store and are left out of the request.
    if (row->productKey.empty()) continue;
    keys.push_back(row->productKey);
    debug()->Log(LOG_PAYMENT, "MyPaymentMgr::InitData Add %s", row->productKey.c_str());
  }
  PaymentInterface::ReqItemInfo(keys);
}

// The result is never null: a miss is logged and yields the default row, so callers read the row
// without testing the pointer.
const ShopData* MyPaymentMgr::GetData(int32_t index) const {
  auto found = shop.find(index);
  if (found != shop.end()) return found->second.get();
  debug()->Warn(RESULT_DATA_TABLE, "MyPaymentMgr::GetData can't find %d", index);
  return &defaultRow;
}

const ShopData* MyPaymentMgr::GetData(const std::string& key) const {
  // An empty key is not searched for, since it would match the first row that has no product key.
  if (!key.empty()) {
    for (const auto& [index, row] : shop)
      if (row->productKey == key) return row.get();
  }
  debug()->Warn(RESULT_DATA_TABLE, "MyPaymentMgr::GetData can't find by key %s", key.c_str());
  return &defaultRow;
}

// True means different things by price type. For money or diamonds the goods are already in the
// bag; for a store row only the request was handed over, and the goods follow through OnPurchased.
bool MyPaymentMgr::PayStart(int32_t index) {
  debug()->Info(LOG_PAYMENT, "MyPaymentMgr::PayStart %d", index);
  auto found = shop.find(index);
  if (found == shop.end()) {
    debug()->Warn(RESULT_DATA_TABLE, "MyPaymentMgr::PayStart can't find Index %d", index);
    return false;
  }
  const ShopData& row = *found->second;
  switch (row.priceType) {
    case ShopData::PRICE_MONEY: return BuyWithCurrency(row, false);
    case ShopData::PRICE_DIAMOND: return BuyWithCurrency(row, true);
    case ShopData::PRICE_STORE: return PayStart(row.productKey);
    default: break;
  }
  debug()->Warn(RESULT_DATA_TABLE, "MyPaymentMgr::PayStart price type error, type = %d", row.priceType);
  return false;
}

bool MyPaymentMgr::PayStart(const std::string& key) {
  debug()->Info(LOG_PAYMENT, "MyPaymentMgr::PayStart %s", key.c_str());
  if (paying) {
    debug()->Warn(RESULT_BAD_STATE, "MyPaymentMgr::PayStart %s refused, a purchase is under way", key.c_str());
    return false;
  }
  if (GetData(key)->priceType != ShopData::PRICE_STORE) return false;
  const std::string payload = NewPayload();
  if (payload.empty()) {
    debug()->Warn(RESULT_CREATE_FAIL, "MyPaymentMgr::PayStart %s refused, no random payload", key.c_str());
    return false;
  }
  // The payload must be in the ledger before the store sees it, because ReadPurchase grants only
  // orders whose payload was issued. If it cannot be written, the purchase is not started.
  if (!ledger.Issue(payload)) {
    debug()->Warn(RESULT_SAVE_DATA, "MyPaymentMgr::PayStart %s refused, the purchase ledger cannot be written",
                  key.c_str());
    return false;
  }
  // Set before the bridge is called, so a callback arriving during the call can clear it. Setting
  // it afterwards could leave the flag stuck and block later purchases.
  paying = true;
  if (PaymentInterface::PayStart(key, payload)) return true;
  paying = false;
  debug()->Log(LOG_PAYMENT, "MyPaymentMgr::PayStart %s: the billing bridge has no PayStart", key.c_str());
  return false;
}

// The price is passed as a negative change: a row priced 300 asks whether -300 can be applied.
// Balance and bag room are both checked before anything moves.
bool MyPaymentMgr::BuyWithCurrency(const ShopData& row, bool diamonds) {
  const MyPlayerKeep* player = MySingleton<MyPlayerKeep>::GetInstance();
  if (!(diamonds ? player->AddDiamondCheck(-row.price) : player->AddMoneyCheck(-row.price))) {
    PushNotice(diamonds ? kNotifyNoDiamond : kNotifyNoMoney);
    return false;
  }
  // Diamonds are not sold for in-game currency, whichever of the two would pay.
  if (row.itemType == PROP_DIAMOND) return false;
  if (!HasRoomFor(row)) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPaymentMgr::PayStart %d no room in the bag for %d of item %d", row.index,
                  row.GetGrantNumber(), static_cast<int>(row.itemType));
    return false;
  }
  // Cost and goods travel in one list, for example -300 money and +5 of an item, so AddNumber
  // receives the exchange as a whole and a refusal returns before saving.
  const std::vector<PropNumberData> change{{diamonds ? PROP_DIAMOND : PROP_MONEY, -row.price},
                                           {row.itemType, row.GetGrantNumber()}};
  MyPropKeep* bag = MySingleton<MyPropKeep>::GetInstance();
  if (!bag->AddNumber(change)) return false;
  MySingleton<MyPlayerKeep>::GetInstance()->SaveAfter(*bag);
  return true;
}

bool MyPaymentMgr::HasRoomFor(const ShopData& row) const {
  // Money and diamonds are not held to an item's maxNumber here.
  if (row.itemType == PROP_MONEY || row.itemType == PROP_DIAMOND) return true;
  const PropData* item = MySingleton<MyPropDataMgr>::GetInstance()->TryGetData(static_cast<uint16_t>(row.itemType));
  const int64_t held = MySingleton<MyPropKeep>::GetInstance()->GetNumber(row.itemType);
  // The sum is made in 64 bits, so a large grant cannot overflow it. With a maximum of 100,
  // holding 95 leaves room for 5 and holding 96 does not.
  return held + row.GetGrantNumber() <= item->maxNumber;
}

void MyPaymentMgr::PushNotice(int notifyType) const {
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotifyRow(notifyType);
}

void MyPaymentMgr::OnReceiveItemInfo(const char* text) {
  rapidjson::Document info;
  const std::string items = text ? text : "";
  // A text over the limit is never parsed. A null text was turned into an empty one, which is no
  // array and is refused as well. On refusal itemInfoReceived stays as it was.
  if (items.size() <= kMaxStoreText) engine::JsonNesting::Parse(info, items.c_str(), items.size());
  if (items.size() > kMaxStoreText || info.HasParseError() || !info.IsArray()) {
    debug()->Warn(RESULT_BAD_RECORD, "MyPaymentMgr::OnReceiveItemInfo the item information is no JSON array");
    return;
  }
  for (rapidjson::SizeType i = 0; i < info.Size(); ++i) {
    std::string key;
    std::string price;
    // The object test must stand first because ReadStoreText relies on it. A faulty element is
    // skipped and the remaining ones still get their prices.
    if (!info[i].IsObject() || !ReadStoreText(info[i], kStoreProductId, &key) ||
        !ReadStoreText(info[i], kStorePrice, &price)) {
      debug()->Warn(RESULT_BAD_RECORD, "MyPaymentMgr::OnReceiveItemInfo element %u lacks its %s or %s text", i,
                    kStoreProductId, kStorePrice);
      continue;
    }
    UpdateData(key, price);
  }
  // Reached for any valid array, even an empty one or one whose elements were all skipped.
  InitDataFinish();
}

// The loop does not stop at the first match, so rows sharing a product key all receive the price.
// An empty key matches none and ends in the warning.
void MyPaymentMgr::UpdateData(const std::string& key, const std::string& price) {
  debug()->Log(LOG_PAYMENT, " MyPaymentMgr::UpdateData: %s", key.c_str());
  bool found = false;
  for (auto& [index, row] : shop) {
    if (key.empty() || row->productKey != key) continue;
    row->priceText = price;
    found = true;
  }
  if (!found) debug()->Warn(RESULT_DATA_TABLE, "MyPaymentMgr::UpdateData can't find by key %s", key.c_str());
}

void MyPaymentMgr::InitDataFinish() {
  debug()->Log(LOG_PAYMENT, "MyPaymentMgr::InitDataFinish");
  itemInfoReceived = true;
}

void MyPaymentMgr::OnPurchased(const char* text, const char* signature) {
  TakePurchase("OnPurchased", text, signature, false);
}

void MyPaymentMgr::OnRestore(const char* text, const char* signature) {
  TakePurchase("OnRestore", text, signature, true);
}

// Lets the player start another purchase. The issued payload stays in the ledger, so a purchase
// that completes after all can still be recognised.
void MyPaymentMgr::OnFailed(const char* code, const char* message) {
  paying = false;
  debug()->Info(LOG_PAYMENT, "MyPaymentMgr::OnFailed %s, %s", Shorten(code).c_str(), Shorten(message).c_str());
}

void MyPaymentMgr::TakePurchase(const char* operation, const char* text, const char* signature, bool restored) {
  // Cleared before the purchase is judged, so a refused one does not block the next.
  paying = false;
  const ResultType refused = ReadPurchase(operation, text, signature, restored);
  // The store has taken the player's payment and the game gives nothing for it: the player hears it
  // through the notice of the code, not only the log.
  if (refused != RESULT_PLAIN) debug()->ToNotify(refused);
}

// Nothing is granted until the size, form and signature have passed; up to then the receipt's
// fields serve only for logging. RESULT_PLAIN means the player needs no notice, and any other code
// is shown to them by TakePurchase.
ResultType MyPaymentMgr::ReadPurchase(const char* operation, const char* text, const char* signature, bool restored) {
  const std::string purchase = text ? text : "";
  const std::string signatureText = signature ? signature : "";
  if (purchase.size() > kMaxStoreText || signatureText.size() > kMaxStoreText) {
    debug()->Warn(RESULT_BAD_RECORD, "MyPaymentMgr::%s refused, the store's texts are too long", operation);
    return RESULT_BAD_RECORD;
  }
  std::string why;
  const std::optional<PurchaseReceipt> receipt = PurchaseReceipt::Parse(purchase, &why);
  if (!receipt) {
    debug()->Warn(RESULT_BAD_RECORD, "MyPaymentMgr::%s refused, the purchase text: %s", operation, why.c_str());
    return RESULT_BAD_RECORD;
  }
  const char* product = receipt->productId.c_str();
  const std::string order = receipt->GetShortOrderId();
  debug()->Info(LOG_PAYMENT, "MyPaymentMgr::%s %s, order %s", operation, product, order.c_str());
  ResultType refused = RESULT_PLAIN;
  // The text goes in exactly as received, because a signature covers its bytes; a text rebuilt
  // from the parsed receipt could fail to verify.
  const ShopData* row = CheckPurchase(operation, purchase, signatureText, *receipt, &refused);
  if (!row) return refused;
  // Orders already granted, or still waiting to be saved, are settled before the payload is
  // examined, so a repeat does not depend on its payload still counting as issued.
  if (ledger.IsGranted(receipt->orderId)) {
    if (!restored) {
      debug()->Warn(RESULT_ALREADY, "MyPaymentMgr::%s %s refused, order %s was granted before", operation, product,
                    order.c_str());
      return RESULT_ALREADY;
    }
    // The store still holds an order that was granted: consume it, grant nothing.
    debug()->Info(LOG_PAYMENT, "MyPaymentMgr::%s %s, order %s was granted before", operation, product, order.c_str());
    PayEnd(receipt->productId);
    return RESULT_PLAIN;
  }
  // Suppose a grant of 100 entered the bag but its saving failed, and the store reports the order
  // again. Only the saving is repeated; without this test the bag would receive another 100.
  if (unsavedGrants.contains(receipt->orderId)) {
    // Given already in this run; only its saving is still owed.
    SaveGrant(operation, *row, *receipt);
    return RESULT_PLAIN;
  }
  if (!ledger.IsIssued(receipt->payload)) {
    debug()->Warn(RESULT_BAD_RECORD, "MyPaymentMgr::%s %s refused, order %s carries a payload not issued here",
                  operation, product, order.c_str());
    return RESULT_BAD_RECORD;
  }
  // When the bag cannot take the goods, nothing is recorded and PayEnd is not called, so the order
  // is left open at the store.
  return GrantPurchase(operation, *row, *receipt) ? RESULT_PLAIN : RESULT_NOT_ENOUGH;
}

// Returns the shop row of a verified purchase, or null with the reason in refused. On success
// refused is not written, so the caller sets it beforehand.
const ShopData* MyPaymentMgr::CheckPurchase(const char* operation, const std::string& text, const std::string& signature,
                                            const PurchaseReceipt& receipt, ResultType* refused) {
  const char* product = receipt.productId.c_str();
  switch (verifier.Verify(text, signature)) {
    case PurchaseVerifier::Result::Verified: break;
    case PurchaseVerifier::Result::NoKey:
      debug()->Warn(RESULT_BAD_STATE,
                    "MyPaymentMgr::%s %s refused, no store public key is built in (TIBOLO_STORE_PUBLIC_KEY), so no "
                    "purchase can be verified",
                    operation, product);
      *refused = RESULT_BAD_STATE;
      return nullptr;
    case PurchaseVerifier::Result::BadKey:
      debug()->Warn(RESULT_BAD_STATE, "MyPaymentMgr::%s %s refused, the store public key is no RSA public key",
                    operation, product);
      *refused = RESULT_BAD_STATE;
      return nullptr;
    case PurchaseVerifier::Result::BadSignature:
      debug()->Warn(RESULT_BAD_RECORD, "MyPaymentMgr::%s %s refused, its signature does not verify", operation,
                    product);
      *refused = RESULT_BAD_RECORD;
      return nullptr;
  }
  const ShopData* row = GetData(receipt.productId);
  // This turns away rows sold for in-game currency, even when the signature is valid.
  if (row->priceType == ShopData::PRICE_STORE) return row;
  *refused = RESULT_DATA_TABLE;
  return nullptr;
}

bool MyPaymentMgr::GrantPurchase(const char* operation, const ShopData& row, const PurchaseReceipt& receipt) {
  const char* product = receipt.productId.c_str();
  const std::string order = receipt.GetShortOrderId();
  MyPropKeep* bag = MySingleton<MyPropKeep>::GetInstance();
  if (!HasRoomFor(row) || !bag->AddNumber(row.itemType, row.GetGrantNumber())) {
    debug()->Warn(RESULT_NOT_ENOUGH, "MyPaymentMgr::%s %s order %s not granted, the bag cannot take %d of item %d",
                  operation, product, order.c_str(), row.GetGrantNumber(), static_cast<int>(row.itemType));
    return false;
  }
  // Has to happen between AddNumber and SaveGrant. SaveGrant erases the entry once both keeps are
  // written, so inserting it later would leave a finished order marked as unsaved.
  unsavedGrants.insert(receipt.orderId);
  SaveGrant(operation, row, receipt);
  // True says the goods are in the bag, not that they were saved; SaveGrant logs a failed save and
  // leaves the order in unsavedGrants.
  return true;
}

void MyPaymentMgr::SaveGrant(const char* operation, const ShopData& row, const PurchaseReceipt& receipt) {
  const char* product = receipt.productId.c_str();
  const std::string order = receipt.GetShortOrderId();
  MyPropKeep* bag = MySingleton<MyPropKeep>::GetInstance();
  // The grant reaches the disk before the store hears that the purchase is used. A grant that could
  // not be saved leaves the purchase unconsumed and unrecorded, so the store offers it again; the
  // keeps' writers retry meanwhile.
  const bool bagSaved = bag->WriteLocal();
  // Both writes run before either result is tested, so a failed bag write does not keep the wallet
  // from being written.
  const bool walletSaved = MySingleton<MyPlayerKeep>::GetInstance()->WriteLocal();
  if (!bagSaved || !walletSaved) {
    debug()->Warn(RESULT_SAVE_DATA, "MyPaymentMgr::%s %s order %s granted but not saved, left unconsumed", operation,
                  product, order.c_str());
    return;
  }
  unsavedGrants.erase(receipt.orderId);
  if (!ledger.Grant(receipt.orderId, receipt.payload)) {
    debug()->Warn(RESULT_SAVE_DATA, "MyPaymentMgr::%s %s order %s granted but not recorded, left unconsumed", operation,
                  product, order.c_str());
    return;
  }
  debug()->Info(LOG_PAYMENT, "MyPaymentMgr::%s %s order %s granted %d of item %d", operation, product, order.c_str(),
                row.GetGrantNumber(), static_cast<int>(row.itemType));
  // Last on purpose: if the game stops after the ledger entry but before this call, a restore
  // finds the order granted and merely consumes it.
  PayEnd(receipt.productId);
}

// Called only once an order stands as granted in the ledger, since it tells the store the purchase
// is used. The store is given the product id, not the order id.
void MyPaymentMgr::PayEnd(const std::string& key) {
  debug()->Info(LOG_PAYMENT, "MyPaymentMgr::PayEnd %s", key.c_str());
  PaymentInterface::PayEnd(key);
}
