// One product of the shop, a row of "Data/Shop.json": the item it grants with its bonus, and its
// price in game money, in diamonds, or as an in-app product of the store.
#pragma once

#include <cstdint>
#include <string>

#include "Keep/PropType.h"

class DataRow;

struct ShopData {
  enum PriceType : int32_t { PRICE_NONE = 0, PRICE_MONEY = 1, PRICE_DIAMOND = 2, PRICE_STORE = 3 };

  ShopData() = default;
  /// Reads one row. A price type outside 1..3 is warning 1011 and stored as 0. The row is dropped
  /// (warning 1011) when its index is missing or negative, its item id is outside 1..65535, an
  /// amount or a money or diamond price is negative, or an in-app row has no product key or one
  /// holding blanks (the keys travel blank-separated).
  explicit ShopData(DataRow& row);
  int32_t GetKey() const { return index; }
  /// The item number plus the bonus, computed in 64 bits and saturated.
  int32_t GetGrantNumber() const;

  int32_t index = 0;
  PropType itemType = static_cast<PropType>(0);
  int32_t itemNumber = 0;
  int32_t bonusNumber = 0;
  int32_t priceType = PRICE_NONE;
  /// The cost in money or diamonds; 0 for in-app rows.
  int32_t price = 0;
  /// The store's product id of an in-app row; empty otherwise.
  std::string productKey;
  /// The price as decimal text, replaced by the store's own text for in-app rows once it arrives.
  std::string priceText;
};
