/*
 * Packs a kind and a level into one decimal id, and divides to get the kind back.
 */
#include "Base/KindLvID.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"

uint16_t GetSkillID(uint16_t kind, uint8_t level) {
  // The highest id is 65499; kind 655 with level 36 would make 65536 and wrap to 0.
  if (kind <= 654 && level <= 99) return MakeKindLvID(kind, level);
  MySingleton<MyDebug>::GetInstance()->Warn(RESULT_BAD_ID, "GetSkillID Kind %d Lv %d is error", kind, level);
  return 0;
}

uint16_t MakeKindLvID(uint16_t kind, uint8_t level) { return static_cast<uint16_t>(kind * 100u + level); }

int32_t MakeKindLvIDInt(uint16_t kind, uint8_t level) { return kind * 100 + level; }

uint16_t GetKindByID(uint32_t id) { return static_cast<uint16_t>(id / 100u); }
