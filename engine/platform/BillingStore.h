// The phone's in-app billing, standing in headless: the billing class's static methods answered from
// a small product list, and the store's answers sent back through its native entry points, signed
// with a key of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JavaValue.h"

namespace engine {

/// One purchase the store made: the text it signed, its signature and whether it was consumed.
struct BillingPurchase {
  std::string productId;
  std::string orderId;
  std::string payload;
  std::string text;
  std::string signature;
  bool consumed = false;
};

/// `install(classPath)` makes the billing class's "InitIab", "ReqItemInfo", "PayStart" and "PayEnd"
/// present in the JavaBridge, so every call is recorded there in order. The store's answers go to the
/// entry points "<Class>.nativeOnReceiveItemInfo", "<Class>.nativeOnPurchased", "<Class>.nativeOnFailed"
/// and "<Class>.nativeOnRestore" of the NativeBridge (<Class> is the last part of the class path), so
/// they reach the game on the main thread at the end of the next frame.
///
/// Item information is a JSON array of {"productId", "Price"} for the requested ids the store sells.
/// A purchase text is a JSON object {"orderId", "productId", "purchaseTime", "purchaseState" (0),
/// "developerPayload", "purchaseToken"}; its signature is RSA PKCS#1 v1.5 over SHA-1, in base64,
/// made with a 2048-bit key generated once per process, whose public half getPublicKey() gives as
/// the base64 body of its PEM form. As the real store, it holds at most one unconsumed purchase per
/// product: buying it again fails until "PayEnd" consumes it. Failures pass two texts, a code and
/// a message. Main thread only; the answers themselves may be sent from a worker thread.
class BillingStore {
 public:
  /// How "PayStart" is answered: at once with a signed purchase, at once with a failure (code "1",
  /// cancelled by the user), or not until completePurchase or failPurchase.
  enum class PayAnswer { Purchase, Fail, Wait };

  static BillingStore* getInstance();

  /// Registers the four static methods of `classPath` ("org/tibolo/game/GooglePlayIABPlugin").
  void install(const std::string& classPath);
  /// Forgets products, purchases and scripted answers; the JavaBridge keeps the methods until its
  /// own reset.
  void reset();

  // What tests script.

  void setProduct(const std::string& productId, const std::string& price);
  /// Whether "ReqItemInfo" is answered at once (the default) or not at all.
  void setItemInfoAnswer(bool answer) { answerItemInfo_ = answer; }
  void setPayAnswer(PayAnswer answer) { payAnswer_ = answer; }
  /// Sends every later answer from a worker thread, joined before the call returns.
  void setAnswerFromWorkerThread(bool on) { fromWorker_ = on; }

  /// Completes the waiting purchase with a signed purchase text; false when none waits.
  bool completePurchase();
  /// Fails the waiting purchase with `code` and `message`; false when none waits.
  bool failPurchase(const std::string& code, const std::string& message);
  /// Sends every purchase not consumed yet to the restore entry point, oldest first.
  void restorePurchases();
  /// Sends `text` with `signature` to the purchase entry point as they stand: a replay or a forgery.
  void sendPurchase(const std::string& text, const std::string& signature);

  // What tests read.

  const std::string& getInitText() const { return initText_; }
  /// The product ids of the last "ReqItemInfo", in the order asked.
  const std::vector<std::string>& getRequestedItems() const { return requested_; }
  const std::vector<BillingPurchase>& getPurchases() const { return purchases_; }
  /// The payloads "PayStart" was given, in order.
  const std::vector<std::string>& getPayloads() const { return payloads_; }
  /// The public half of the store's key: base64 of its DER SubjectPublicKeyInfo.
  std::string getPublicKey() const;
  /// The store's base64 signature of `text`.
  std::string sign(const std::string& text) const;

 private:
  struct Product {
    std::string id;
    std::string price;
  };
  struct Waiting {
    std::string productId;
    std::string payload;
  };

  JavaValue onInitIab(const std::vector<JavaValue>& args);
  JavaValue onReqItemInfo(const std::vector<JavaValue>& args);
  JavaValue onPayStart(const std::vector<JavaValue>& args);
  JavaValue onPayEnd(const std::vector<JavaValue>& args);
  const Product* findProduct(const std::string& id) const;
  BillingPurchase* findOwned(const std::string& productId);
  void answerPurchase(const Waiting& waiting);
  void send(const std::string& entryPoint, std::vector<JavaValue> args) const;

  std::string entryPrefix_;
  std::vector<Product> products_;
  std::vector<BillingPurchase> purchases_;
  std::vector<std::string> requested_;
  std::vector<std::string> payloads_;
  std::optional<Waiting> waiting_;
  std::string initText_;
  bool answerItemInfo_ = true;
  PayAnswer payAnswer_ = PayAnswer::Purchase;
  bool fromWorker_ = false;
  int nextOrder_ = 1;
};

}  // namespace engine
