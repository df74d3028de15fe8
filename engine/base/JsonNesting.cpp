#include "engine/base/JsonNesting.h"

#include <cstring>

namespace engine {
namespace {
/// The length of the part of `text` that stays within kMaxDepth: all `length` bytes, or up to its
/// first opening bracket too deep. Brackets inside strings do not count.
size_t boundedLength(const char* text, size_t length) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  size_t i = 0;
  for (; i < length; ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonNesting::kMaxDepth) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return i;
}
}  // namespace

void JsonNesting::Parse(rapidjson::Document& out, const char* text) { Parse(out, text, std::strlen(text)); }

void JsonNesting::Parse(rapidjson::Document& out, const char* text, size_t length) {
  out.Parse(text, boundedLength(text, length));
}

}  // namespace engine
