/*
 * Reads a picture's row, with an id of at most 65535.
 */
#include "Data/AdData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

AdData::AdData(DataRow& row)
    : id(static_cast<uint16_t>(row.GetKey(TableKey::ADID, 0xFFFF))), path(row.GetPath(TableKey::ADPath)) {}
