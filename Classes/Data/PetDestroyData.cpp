/*
 * Reads one release reward; the rank is the key, may repeat across rows, and is limited to 0xFF to
 * fit its 8-bit field.
 */
#include "Data/PetDestroyData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

PetDestroyData::PetDestroyData(DataRow& row)
    : rank(static_cast<uint8_t>(row.GetKey(TableKey::DemonD_Star, 0xFF))),
      smallCount(static_cast<uint8_t>(row.GetInt(TableKey::DemonD_S))),
      mediumCount(static_cast<uint8_t>(row.GetInt(TableKey::DemonD_M))),
      largeCount(static_cast<uint8_t>(row.GetInt(TableKey::DemonD_L))) {}
