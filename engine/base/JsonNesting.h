// A guard for the JSON parser, which recurses once per nesting level: texts that come from outside
// (save files, server replies, store and peer texts, downloaded manifests) could otherwise nest deep
// enough to exhaust the stack.
#pragma once

#include <cstddef>

#include <rapidjson/document.h>

namespace engine {

class JsonNesting {
 public:
  /// Deeper than any text the game writes or takes.
  static constexpr int kMaxDepth = 32;

  /// Parses the zero-terminated `text` into `out` as Document::Parse does. A text that nests arrays
  /// and objects deeper than kMaxDepth is parsed only up to its first level too deep, so it ends in
  /// a parse error of `out` instead of deep recursion; false tells that case.
  static bool Parse(rapidjson::Document& out, const char* text);
  /// The same for the first `length` bytes of `text`.
  static bool Parse(rapidjson::Document& out, const char* text, size_t length);
};

}  // namespace engine
