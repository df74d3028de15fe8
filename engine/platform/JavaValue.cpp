/*
 * Turns a bridge value into text for messages; quotes keep the text "42" apart from the int 42.
 */
#include "engine/platform/JavaValue.h"

namespace engine {

std::string describeJavaValue(const JavaValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const std::string* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
  return "null";
}

}  // namespace engine
