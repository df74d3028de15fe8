// Checked reading of one JSON object of a layout document: every member is read through a typed
// accessor that reports a mistyped value and falls back to a neutral one.
#pragma once

#include <climits>
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Types.h"

namespace engine {

/// Reports go to the device log under the tag "Layout", prefixed with the context (document and
/// widget path), so a document's author can find the place.
class LayoutJson {
 public:
  static constexpr const char* kLogTag = "Layout";

  LayoutJson(const rapidjson::Value& object, std::string context);
  /// Warnings and errors given so far by every reader, so a loader can tell a clean read.
  static unsigned reportCount() { return reports_; }

  const std::string& context() const { return context_; }
  bool has(const char* key) const;
  /// The member's value (marked as read), or null when absent.
  const rapidjson::Value* member(const char* key);

  std::string getString(const char* key, const std::string& fallback = "");
  bool getBool(const char* key, bool fallback);
  /// An integer in [min, max]; out of range is reported and clamped.
  int getInt(const char* key, int fallback, int min = INT_MIN, int max = INT_MAX);
  float getFloat(const char* key, float fallback);
  /// A two-number array [x, y].
  Vec2 getVec2(const char* key, const Vec2& fallback);
  Size getSize(const char* key, const Size& fallback);
  /// [r, g, b] with each part 0..255.
  Color3B getColor3(const char* key, const Color3B& fallback);
  /// [r, g, b] or [r, g, b, a].
  Color4B getColor4(const char* key, const Color4B& fallback);
  /// Reports each member that no accessor read (a misspelt or unsupported property).
  void reportUnread() const;

  void warn(const std::string& text) const;
  void error(const std::string& text) const;
  /// Reads numbers from an array into `out`; false when it is not an array of `count` numbers.
  static bool readNumbers(const rapidjson::Value& value, unsigned count, float* out);

 private:
  const rapidjson::Value& object_;
  std::string context_;
  std::set<std::string> read_;
  static unsigned reports_;
};

}  // namespace engine
