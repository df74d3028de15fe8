/*
 * Reads one shop row into a product and checks it on the way. Reject marks a row to be dropped,
 * while Report only warns and lets the row stand with a corrected value.
 */
#include "Mgr/ShopData.h"

#include <cctype>
#include <limits>

#include "Base/TableKeys.h"
#include "Data/DataRow.h"
#include "Keep/Saturate.h"

namespace {
constexpr int32_t kMaxItemId = 0xFFFF;

bool hasBlank(const std::string& text) {
  // The unsigned type matters: std::isspace is undefined for negative values, which a plain char
  // of UTF-8 text can have.
  for (unsigned char c : text)
    if (std::isspace(c)) return true;
  return false;
}

/// A count of the row that must not be negative; a negative one drops the row.
int32_t readAmount(DataRow& row, const char* key) {
  const int32_t value = row.GetInt(key);
  if (value < 0) row.Reject(key, "is negative (" + std::to_string(value) + ")");
  return value;
}
}  // namespace

ShopData::ShopData(DataRow& row)
    : index(static_cast<int32_t>(row.GetKey(TableKey::Shop_Index, std::numeric_limits<int32_t>::max()))),
      itemNumber(readAmount(row, TableKey::Shop_ItemNum)),
      bonusNumber(readAmount(row, TableKey::Shop_ItemBonusNum)),
      priceType(row.GetInt(TableKey::Shop_PriceType)) {
  const int32_t item = row.GetInt(TableKey::Shop_ItemType);
  if (item < 1 || item > kMaxItemId) row.Reject(TableKey::Shop_ItemType, "is not an item id (" + std::to_string(item) + ")");
  itemType = static_cast<PropType>(item);

  // An unknown type such as 7 becomes PRICE_NONE before the branch below, so its price is still
  // read as a number.
  if (priceType < PRICE_MONEY || priceType > PRICE_STORE) {
    row.Report(TableKey::Shop_PriceType, "ShopData unspport PriceType " + std::to_string(priceType));
    priceType = PRICE_NONE;
  }
  if (priceType == PRICE_STORE) {
    productKey = row.GetString(TableKey::Shop_PriceNum);
    if (productKey.empty() || hasBlank(productKey))
      row.Reject(TableKey::Shop_PriceNum, "is no product key of the store");
  } else {
    price = readAmount(row, TableKey::Shop_PriceNum);
  }
  // A store row still has price 0 here, so its text starts as "0".
  priceText = std::to_string(price);
}

// Widening comes before the addition: 2147483647 + 1 stays at 2147483647 instead of overflowing.
int32_t ShopData::GetGrantNumber() const { return SaturateToInt32(int64_t{itemNumber} + bonusNumber); }
