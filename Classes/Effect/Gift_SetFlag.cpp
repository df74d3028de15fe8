/*
 * Keeps the low 16 bits of the tag and passes the same tag on every play.
 */
#include "Effect/Gift_SetFlag.h"

#include "Base/Common.h"
#include "Data/DataRow.h"
#include "Keep/MyTalentKeep.h"

Gift_SetFlag::Gift_SetFlag(DataRow& row) : Gift(row), tag(static_cast<uint16_t>(row.GetInt(TableKey::Gift_Data1))) {}

void Gift_SetFlag::Play(uint8_t) const { MySingleton<MyTalentKeep>::GetInstance()->_SetFlag(tag); }
