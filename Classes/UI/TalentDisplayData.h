// One merged talent line to be shown: the "Talent_PS" text of a talent group's line, a format with
// one floating-point conversion (filled through SafeFormat), and the number printed with it.
#pragma once

#include <string>

struct TalentDisplayData {
  std::string text;
  float value = 0.0f;
};
