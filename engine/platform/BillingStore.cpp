/*
 * Answers the billing class's static methods in-process and returns results through send, which
 * joins the stored prefix to an entry point name and calls the NativeBridge. A purchase request
 * enters onPayStart, which refuses it, answers it or parks it in waiting_. answerPurchase then
 * builds the JSON text, signs it, stores the purchase and sends it. install must run before the
 * first answer, because it sets the prefix; reset leaves that prefix and the signing key as they
 * are.
 */
#include "engine/platform/BillingStore.h"

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeBridge.h"

namespace engine {
namespace {
// JNI signatures: one String argument here, two in kText2, both returning void, so the handlers
// return an empty JavaValue.
const char* const kText1 = "(Ljava/lang/String;)V";
const char* const kText2 = "(Ljava/lang/String;Ljava/lang/String;)V";

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

/// The store's signing key, made on first use.
EVP_PKEY* storeKey() {
  // The local static is initialised once, so sign and getPublicKey use the same key pair for the
  // whole process. Callers borrow the pointer and must not free it.
  static const std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_RSA_gen(2048));
  return key.get();
}

std::string base64(const unsigned char* bytes, size_t length) {
  // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
  // writes. A 256-byte signature gets 4 * 86 + 1 = 345 characters, and the resize below cuts it to
  // 344.
  std::string text(4 * ((length + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(length));
  text.resize(static_cast<size_t>(written));
  return text;
}

std::string textArg(const std::vector<JavaValue>& args, size_t i) {
  // A missing argument or one that is not text reads as an empty string, so the handlers need no
  // checks of their own.
  const std::string* text = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
  return text ? *text : std::string();
}

/// A JSON object of text members in the order given, and the one number member "purchaseState".
std::string purchaseText(const BillingPurchase& purchase, int order) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("orderId");
  writer.String(purchase.orderId.c_str());
  writer.Key("productId");
  writer.String(purchase.productId.c_str());
  writer.Key("purchaseTime");
  // The order number makes times distinct and repeatable: order 1 gives 1700000000001.
  writer.Int64(1700000000000LL + order);
  writer.Key("purchaseState");
  writer.Int(0);
  writer.Key("developerPayload");
  writer.String(purchase.payload.c_str());
  writer.Key("purchaseToken");
  writer.String(("token." + std::to_string(order)).c_str());
  writer.EndObject();
  return buffer.GetString();
}
}  // namespace

BillingStore* BillingStore::getInstance() {
  static BillingStore instance;
  return &instance;
}

void BillingStore::install(const std::string& classPath) {
  // "org/tibolo/game/GooglePlayIABPlugin" gives the prefix "GooglePlayIABPlugin."; a path without
  // a slash is used whole.
  const size_t slash = classPath.rfind('/');
  entryPrefix_ = (slash == std::string::npos ? classPath : classPath.substr(slash + 1)) + ".";
  JavaBridge* java = JavaBridge::getInstance();
  java->setMethodHandler(classPath, "InitIab", kText1, [this](const auto& args) { return onInitIab(args); });
  java->setMethodHandler(classPath, "ReqItemInfo", kText1, [this](const auto& args) { return onReqItemInfo(args); });
  java->setMethodHandler(classPath, "PayStart", kText2, [this](const auto& args) { return onPayStart(args); });
  java->setMethodHandler(classPath, "PayEnd", kText1, [this](const auto& args) { return onPayEnd(args); });
}

void BillingStore::reset() {
  products_.clear();
  purchases_.clear();
  requested_.clear();
  payloads_.clear();
  waiting_.reset();
  initText_.clear();
  answerItemInfo_ = true;
  payAnswer_ = PayAnswer::Purchase;
  fromWorker_ = false;
  nextOrder_ = 1;
}

void BillingStore::setProduct(const std::string& productId, const std::string& price) {
  for (Product& product : products_) {
    if (product.id == productId) {
      product.price = price;
      return;
    }
  }
  products_.push_back({productId, price});
}

bool BillingStore::completePurchase() {
  if (!waiting_) return false;
  // Copied because answerPurchase takes a reference, and the reset on the next line destroys the
  // stored value.
  const Waiting waiting = *waiting_;
  waiting_.reset();
  answerPurchase(waiting);
  return true;
}

bool BillingStore::failPurchase(const std::string& code, const std::string& message) {
  if (!waiting_) return false;
  waiting_.reset();
  send("nativeOnFailed", {code, message});
  return true;
}

void BillingStore::restorePurchases() {
  for (const BillingPurchase& purchase : purchases_) {
    // The stored text and signature go out again unchanged; nothing is signed anew.
    if (!purchase.consumed) send("nativeOnRestore", {purchase.text, purchase.signature});
  }
}

void BillingStore::sendPurchase(const std::string& text, const std::string& signature) {
  send("nativeOnPurchased", {text, signature});
}

std::string BillingStore::getPublicKey() const {
  unsigned char* der = nullptr;
  // With a null output pointer OpenSSL allocates the buffer itself, and this function then has to
  // release it with OPENSSL_free.
  const int length = i2d_PUBKEY(storeKey(), &der);
  if (length <= 0) return {};
  std::string key = base64(der, static_cast<size_t>(length));
  OPENSSL_free(der);
  return key;
}

std::string BillingStore::sign(const std::string& text) const {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  size_t length = 0;
  // A call with a null buffer only reports the size the signature may need, 256 bytes for a
  // 2048-bit RSA key. The second call below signs and sets length to the bytes really written.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, storeKey()) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(text.data()),
                     text.size()) != 1)
    return {};
  std::vector<unsigned char> signature(length);
  if (EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(text.data()),
                     text.size()) != 1)
    return {};
  return base64(signature.data(), length);
}

JavaValue BillingStore::onInitIab(const std::vector<JavaValue>& args) {
  initText_ = textArg(args, 0);
  return {};
}

JavaValue BillingStore::onReqItemInfo(const std::vector<JavaValue>& args) {
  requested_.clear();
  std::istringstream ids(textArg(args, 0));
  // Ids are split at any run of whitespace. An empty text requests nothing, and the answer is then
  // "[]".
  for (std::string id; ids >> id;) requested_.push_back(id);
  if (!answerItemInfo_) return {};
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  for (const std::string& id : requested_) {
    const Product* product = findProduct(id);
    // An id that is not sold is left out of the answer but stays in requested_.
    if (!product) continue;
    writer.StartObject();
    writer.Key("productId");
    writer.String(product->id.c_str());
    writer.Key("Price");
    writer.String(product->price.c_str());
    writer.EndObject();
  }
  writer.EndArray();
  send("nativeOnReceiveItemInfo", {std::string(buffer.GetString())});
  return {};
}

JavaValue BillingStore::onPayStart(const std::vector<JavaValue>& args) {
  const Waiting asked{textArg(args, 0), textArg(args, 1)};
  // Recorded ahead of the checks, so the payloads of refused requests are kept too.
  payloads_.push_back(asked.payload);
  // The order of the checks decides the code: while a purchase waits, even an unknown product gets
  // "5", not "4". A refusal leaves the waiting purchase untouched.
  if (waiting_) {
    send("nativeOnFailed", {std::string("5"), std::string("Another purchase is under way")});
  } else if (!findProduct(asked.productId)) {
    send("nativeOnFailed", {std::string("4"), std::string("Item unavailable")});
  } else if (findOwned(asked.productId)) {
    send("nativeOnFailed", {std::string("7"), std::string("Item already owned")});
  } else if (payAnswer_ == PayAnswer::Purchase) {
    answerPurchase(asked);
  } else if (payAnswer_ == PayAnswer::Fail) {
    send("nativeOnFailed", {std::string("1"), std::string("User canceled")});
  } else {
    waiting_ = asked;
  }
  return {};
}

JavaValue BillingStore::onPayEnd(const std::vector<JavaValue>& args) {
  // The entry stays in purchases_, but findOwned now skips it, so the product can be bought again.
  // An id with no unconsumed purchase changes nothing.
  if (BillingPurchase* owned = findOwned(textArg(args, 0))) owned->consumed = true;
  return {};
}

const BillingStore::Product* BillingStore::findProduct(const std::string& id) const {
  auto found = std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.id == id; });
  return found == products_.end() ? nullptr : &*found;
}

// The pointer leads into purchases_, so it must not be kept across a push_back or a clear.
BillingPurchase* BillingStore::findOwned(const std::string& productId) {
  auto found = std::find_if(purchases_.begin(), purchases_.end(),
                            [&](const BillingPurchase& p) { return p.productId == productId && !p.consumed; });
  return found == purchases_.end() ? nullptr : &*found;
}

void BillingStore::answerPurchase(const Waiting& waiting) {
  // The first order after a reset is 1: orderId "TEST.ORDER.1000001", token "token.1".
  const int order = nextOrder_++;
  BillingPurchase purchase;
  purchase.productId = waiting.productId;
  purchase.orderId = "TEST.ORDER." + std::to_string(1000000 + order);
  purchase.payload = waiting.payload;
  // purchaseText reads productId, orderId and payload, so they are set first. The signature covers
  // these exact bytes, so the text must not change afterwards.
  purchase.text = purchaseText(purchase, order);
  purchase.signature = sign(purchase.text);
  purchases_.push_back(purchase);
  send("nativeOnPurchased", {purchase.text, purchase.signature});
}

void BillingStore::send(const std::string& entryPoint, std::vector<JavaValue> args) const {
  const std::string name = entryPrefix_ + entryPoint;
  if (!fromWorker_) {
    NativeBridge::getInstance()->callNative(name, std::move(args));
    return;
  }
  // Capturing by reference is sound only because join keeps name and args alive until the worker
  // ends. It also keeps answers in the order they were sent.
  std::thread worker([&name, &args] { NativeBridge::getInstance()->callNative(name, std::move(args)); });
  worker.join();
}

}  // namespace engine
