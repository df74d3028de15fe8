// What the game reads of a purchase text from the store: the product, the store's order id and the
// payload the purchase was started with.
#pragma once

#include <optional>
#include <string>

struct PurchaseReceipt {
  /// The longest text member taken.
  static constexpr size_t kMaxMember = 256;

  /// Reads a purchase text: a JSON object whose "productId", "orderId" and "developerPayload" are
  /// texts of 1 to kMaxMember printable characters and whose "purchaseState" is 0 (purchased).
  /// Anything else is nullopt, with the reason in `why`.
  static std::optional<PurchaseReceipt> Parse(const std::string& text, std::string* why);

  /// The order id cut to its first characters, for logs.
  std::string GetShortOrderId() const;

  std::string productId;
  std::string orderId;
  std::string payload;
};
