/*
 * Builds a message by reading its id and text from a row.
 */
#include "Data/MsgData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

MsgData::MsgData(DataRow& row)
    : id(static_cast<uint16_t>(row.GetKey(TableKey::MsgID, 0xFFFF))), content(row.GetString(TableKey::MsgContent)) {}
