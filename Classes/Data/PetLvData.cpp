/*
 * Reads one level's upgrade cost; the level is the key, limited to 0xFF so that it fits its 8-bit
 * field.
 */
#include "Data/PetLvData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

PetLvData::PetLvData(DataRow& row)
    : level(static_cast<uint8_t>(row.GetKey(TableKey::DemonUP_Lv, 0xFF))),
      smallCount(static_cast<uint16_t>(row.GetInt(TableKey::DemonUP_S))),
      mediumCount(static_cast<uint16_t>(row.GetInt(TableKey::DemonUP_M))),
      largeCount(static_cast<uint16_t>(row.GetInt(TableKey::DemonUP_L))),
      money(row.GetInt(TableKey::DemonUP_Money)) {}
