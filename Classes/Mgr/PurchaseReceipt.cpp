/*
 * Turns the store's JSON text into a receipt or into a reason for refusing it. Parse checks the
 * three text members in turn and then the purchase state, and stops at the first that fails, so
 * the reason names a single problem and stays untouched on success.
 */
#include "Mgr/PurchaseReceipt.h"
#include "engine/base/JsonNesting.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace {
constexpr size_t kShortOrderId = 8;

bool isPrintable(const std::string& text) {
  // Holds for signed and unsigned char alike: a byte from 0x80 up is either negative or above
  // 0x7E, and fails both ways.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

/// The text member `name`; false, with the reason, when it is missing, mistyped, empty, too long or
/// holds other than printable ASCII.
bool readText(const rapidjson::Value& object, const char* name, std::string* out, std::string* why) {
  auto found = object.FindMember(name);
  if (found == object.MemberEnd() || !found->value.IsString()) {
    *why = std::string(name) + " is missing or not a text";
    return false;
  }
  // Taking the length along keeps an embedded zero byte in the text, where isPrintable then
  // refuses it, instead of cutting the text short there.
  out->assign(found->value.GetString(), found->value.GetStringLength());
  if (out->empty() || out->size() > PurchaseReceipt::kMaxMember || !isPrintable(*out)) {
    *why = std::string(name) + " is empty, too long or not printable";
    return false;
  }
  return true;
}
}  // namespace

std::optional<PurchaseReceipt> PurchaseReceipt::Parse(const std::string& text, std::string* why) {
  rapidjson::Document document;
  engine::JsonNesting::Parse(document, text.c_str(), text.size());
  if (document.HasParseError() || !document.IsObject()) {
    *why = "not a JSON object";
    return std::nullopt;
  }
  PurchaseReceipt receipt;
  if (!readText(document, "productId", &receipt.productId, why) || !readText(document, "orderId", &receipt.orderId, why) ||
      !readText(document, "developerPayload", &receipt.payload, why))
    return std::nullopt;
  auto state = document.FindMember("purchaseState");
  // The type is tested before GetInt, which requires an integer; a state written as "0" or 0.0 is
  // refused too.
  if (state == document.MemberEnd() || !state->value.IsInt() || state->value.GetInt() != 0) {
    *why = "purchaseState is not 0 (purchased)";
    return std::nullopt;
  }
  return receipt;
}

std::string PurchaseReceipt::GetShortOrderId() const {
  // Eight characters or fewer stay whole, while "ABCDEFGHIJ" becomes "ABCDEFGH...".
  return orderId.size() <= kShortOrderId ? orderId : orderId.substr(0, kShortOrderId) + "...";
}
