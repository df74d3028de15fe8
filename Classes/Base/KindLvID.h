// Kind-and-level ids: kind * 100 + level, keys of the skill-level and achievement tables.
#pragma once

#include <cstdint>

/// kind * 100 + level when kind <= 654 and level <= 99; otherwise warning 102 and 0.
uint16_t GetSkillID(uint16_t kind, uint8_t level);
/// (kind * 100 + level) modulo 65536, unchecked.
uint16_t MakeKindLvID(uint16_t kind, uint8_t level);
int32_t MakeKindLvIDInt(uint16_t kind, uint8_t level);
/// id / 100, kept to 16 bits.
uint16_t GetKindByID(uint32_t id);
