/*
 * Turns a treasure row into an item count that grows with level and has a random part. The
 * constructor stores the width of the per-level range, which GetRandomNumber scales by one draw.
 */
#include "Data/TreasureData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Base/Common.h"
#include "Data/DataRow.h"

TreasureData::TreasureData(DataRow& row)
    : type(static_cast<uint8_t>(row.GetKey(TableKey::Tbox_Type, 0xFF))),
      weight(static_cast<uint16_t>(row.GetInt(TableKey::Tbox_Data))),
      countBase(row.GetInt(TableKey::Tbox_ItemData1)),
      countPerLevel(row.GetDouble(TableKey::Tbox_ItemData2)),
      item(row.GetInt(TableKey::Tbox_ItemID)) {
  // With 1.5 and 2.0 in the row this stores 0.5, the part that varies.
  valueRange = row.GetDouble(TableKey::Tbox_ItemData3) - countPerLevel;
}

int32_t TreasureData::GetRandomNumber(uint16_t level) const {
  double spread = 0.0;
  if (valueRange != 0.0) {
    float unit = static_cast<float>(NextRandom()) / 2147483648.0f;
    spread = static_cast<double>(unit) * valueRange;
  }
  // Base 10, 1.5 per level, spread 0.25 and level 4 give 10 + 1.75 x 4 = 17.
  double count = static_cast<double>(countBase) + (countPerLevel + spread) * static_cast<double>(level);
  // NaN would pass through the clamp, and converting it to an integer is undefined.
  if (std::isnan(count)) return 0;
  count = std::clamp(count, static_cast<double>(std::numeric_limits<int32_t>::min()),
                     static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(count);
}

void TreasureData::ForEachReference(ReferenceVisitor& visit) const {
  visit.Reference(TableKey::Tbox_ItemID, DataTarget::Item, item);
}
