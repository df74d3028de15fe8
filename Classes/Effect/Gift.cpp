/*
 * Reads a gift's id and multiplies levels by amounts without overflow.
 */
#include "Effect/Gift.h"

#include <algorithm>
#include <limits>

#include "Base/Common.h"
#include "Data/DataRow.h"

Gift::Gift(DataRow& row) : giftId(static_cast<uint16_t>(row.GetKey(TableKey::GiftID, 0xFFFF))) {}

int32_t Gift::Scale(uint8_t level, int32_t amount) {
  // Widened before multiplying: 255 x 10,000,000 = 2,550,000,000 stays exact, then is clamped to
  // 2,147,483,647.
  int64_t product = static_cast<int64_t>(level) * amount;
  return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
