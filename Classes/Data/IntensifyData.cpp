/*
 * Fills one intensify row through the checked accessors; an ID outside 0..65535 rejects it.
 */
#include "Data/IntensifyData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

IntensifyData::IntensifyData(DataRow& row)
    : IntensifyID(static_cast<uint16_t>(row.GetKey(TableKey::IntensifyID, 0xFFFF))),
      Intensify_Mask(row.GetUint(TableKey::Intensify_Mask)),
      Intensify_PS(row.GetString(TableKey::Intensify_PS)) {}
