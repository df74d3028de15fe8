#include "engine/base/JsonNesting.h"

#include <cstring>

namespace engine {
namespace {
/// The length of the part of `text` that stays within kMaxDepth: all `length` bytes, or up to its
/// first opening bracket too deep. Brackets inside strings do not count.
size_t boundedLength(const char* text, size_t length) {
  int depth = 0;
  size_t i = 0;
  while (i < length) {
    const char c = text[i];
    if (c == '"') {
      // Skip to the quote that closes the string: the first one after an even run of backslashes.
      size_t end = i + 1;
      for (;;) {
        const void* quote = std::memchr(text + end, '"', length - end);
        if (quote == nullptr) return length;
        end = static_cast<size_t>(static_cast<const char*>(quote) - text);
        size_t slashes = 0;
        while (end - slashes > i + 1 && text[end - slashes - 1] == '\\') ++slashes;
        if (slashes % 2 == 0) break;
        ++end;
      }
      i = end + 1;
      continue;
    }
    if (c == '[' || c == '{') {
      if (++depth > JsonNesting::kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
    ++i;
  }
  return length;
}
}  // namespace

bool JsonNesting::Parse(rapidjson::Document& out, const char* text) { return Parse(out, text, std::strlen(text)); }

bool JsonNesting::Parse(rapidjson::Document& out, const char* text, size_t length) {
  const size_t bounded = boundedLength(text, length);
  out.Parse(text, bounded);
  return bounded == length;
}

}  // namespace engine
