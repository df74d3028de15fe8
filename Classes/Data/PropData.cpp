/*
 * Reads one item kind, keyed by an id of at most 0xFFFF.
 */
#include "Data/PropData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

PropData::PropData(DataRow& row)
    : id(static_cast<uint16_t>(row.GetKey(TableKey::ItemDataID, 0xFFFF))),
      maxNumber(static_cast<uint16_t>(row.GetInt(TableKey::ItemData_MaxNumber))),
      name(row.GetString(TableKey::ItemData_Name)),
      boxPath(row.GetPath(TableKey::ItemData_BoxPath)),
      path(row.GetPath(TableKey::ItemData_Path)),
      description(row.GetString(TableKey::ItemData_SP)) {
  // `usable` is declared before `id`, so in the initializer list it would be read before the key.
  usable = row.GetInt(TableKey::ItemData_Use) > 0;
}
