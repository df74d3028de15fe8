/*
 * Reads an effect animation's row, with an id of at most 65535.
 */
#include "Data/AnimData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

AnimData::AnimData(DataRow& row)
    : id(static_cast<uint16_t>(row.GetKey(TableKey::EffectAnimID, 0xFFFF))),
      path(row.GetPath(TableKey::EffectAnim_Path)) {}
