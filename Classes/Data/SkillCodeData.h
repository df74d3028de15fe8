// The combination code of one skill: its name, kind and element code.
#pragma once

#include <cstdint>
#include <string>

struct SkillCodeData {
  std::string Skill_Title;
  uint16_t Skill_Kind = 0;
  uint32_t Skill_Element = 0;
};
