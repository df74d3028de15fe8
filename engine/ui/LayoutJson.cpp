/*
 * Reads one JSON object through typed getters that check each value. A getter fetches its value
 * through member, which notes the key as read; an absent key gives the fallback silently, while a
 * bad value is logged and counted. Once all getters have run, reportUnread compares the object's
 * members with the noted keys to find unknown ones.
 */
#include "engine/ui/LayoutJson.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

// Only a reference to the object is kept, so the JSON document must outlive this reader.
LayoutJson::LayoutJson(const rapidjson::Value& object, std::string context)
    : object_(object), context_(std::move(context)) {}

// Shared by all readers and never reset here; compare the count before and after a load to tell
// whether that load reported anything.
unsigned LayoutJson::reports_ = 0;

void LayoutJson::warn(const std::string& text) const {
  ++reports_;
  DeviceLog::write(LogPriority::Warn, kLogTag, context_ + ": " + text);
}

void LayoutJson::error(const std::string& text) const {
  ++reports_;
  DeviceLog::write(LogPriority::Error, kLogTag, context_ + ": " + text);
}

bool LayoutJson::has(const char* key) const { return object_.IsObject() && object_.HasMember(key); }

const rapidjson::Value* LayoutJson::member(const char* key) {
  if (!object_.IsObject()) return nullptr;
  auto it = object_.FindMember(key);
  if (it == object_.MemberEnd()) return nullptr;
  // Marked before any type check, so a mistyped member is reported once by its getter and not
  // again as unknown. A has() call alone marks nothing.
  read_.insert(key);
  return &it->value;
}

std::string LayoutJson::getString(const char* key, const std::string& fallback) {
  const rapidjson::Value* v = member(key);
  if (!v) return fallback;
  if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
  warn(std::string("\"") + key + "\" must be a string");
  return fallback;
}

bool LayoutJson::getBool(const char* key, bool fallback) {
  const rapidjson::Value* v = member(key);
  if (!v) return fallback;
  if (v->IsBool()) return v->GetBool();
  warn(std::string("\"") + key + "\" must be true or false");
  return fallback;
}

int LayoutJson::getInt(const char* key, int fallback, int min, int max) {
  const rapidjson::Value* v = member(key);
  if (!v) return fallback;
  // Rejects 3.0 as well as whole numbers beyond the int range, such as 3000000000; both give the
  // fallback.
  if (!v->IsInt()) {
    warn(std::string("\"") + key + "\" must be an integer");
    return fallback;
  }
  const int value = v->GetInt();
  if (value < min || value > max) {
    warn(std::string("\"") + key + "\" out of range: " + std::to_string(value));
    // With a range of 0 to 10, a value of 12 is logged and returned as 10, not as the fallback.
    // The fallback itself is not checked against the range.
    return std::clamp(value, min, max);
  }
  return value;
}

float LayoutJson::getFloat(const char* key, float fallback) {
  const rapidjson::Value* v = member(key);
  if (!v) return fallback;
  if (v->IsNumber() && std::isfinite(v->GetDouble())) return v->GetFloat();
  warn(std::string("\"") + key + "\" must be a number");
  return fallback;
}

bool LayoutJson::readNumbers(const rapidjson::Value& value, unsigned count, float* out) {
  if (!value.IsArray() || value.Size() != count) return false;
  for (rapidjson::SizeType i = 0; i < count; ++i) {
    // A failure midway leaves the earlier elements already written, so callers must use the output
    // only on true.
    if (!value[i].IsNumber() || !std::isfinite(value[i].GetDouble())) return false;
    out[i] = value[i].GetFloat();
  }
  return true;
}

Vec2 LayoutJson::getVec2(const char* key, const Vec2& fallback) {
  const rapidjson::Value* v = member(key);
  if (!v) return fallback;
  float n[2];
  if (readNumbers(*v, 2, n)) return Vec2(n[0], n[1]);
  warn(std::string("\"") + key + "\" must be [x, y]");
  return fallback;
}

Size LayoutJson::getSize(const char* key, const Size& fallback) {
  const rapidjson::Value* v = member(key);
  if (!v) return fallback;
  float n[2];
  // Zero is allowed; one negative side rejects the whole pair.
  if (readNumbers(*v, 2, n) && n[0] >= 0 && n[1] >= 0) return Size(n[0], n[1]);
  warn(std::string("\"") + key + "\" must be [width, height], not negative");
  return fallback;
}

Color3B LayoutJson::getColor3(const char* key, const Color3B& fallback) {
  // Shares the four-part check, so [10, 20, 30, 40] is accepted too and its alpha dropped.
  const Color4B c = getColor4(key, Color4B(fallback, 255));
  return Color3B(c.r, c.g, c.b);
}

Color4B LayoutJson::getColor4(const char* key, const Color4B& fallback) {
  const rapidjson::Value* v = member(key);
  if (!v) return fallback;
  // Alpha starts at 255 so that a three-number array comes out opaque: [255, 128, 0] gives (255,
  // 128, 0, 255).
  float n[4] = {0, 0, 0, 255};
  const bool shape = readNumbers(*v, 3, n) || readNumbers(*v, 4, n);
  // Fractions fail here too: 12.5 differs from its floor, 12.
  const bool range = std::all_of(n, n + 4, [](float c) { return c >= 0 && c <= 255 && c == std::floor(c); });
  if (shape && range)
    return Color4B(static_cast<uint8_t>(n[0]), static_cast<uint8_t>(n[1]), static_cast<uint8_t>(n[2]),
                   static_cast<uint8_t>(n[3]));
  warn(std::string("\"") + key + "\" must be [r, g, b] or [r, g, b, a] of integers 0..255");
  return fallback;
}

void LayoutJson::reportUnread() const {
  if (!object_.IsObject()) return;
  for (const auto& m : object_.GetObject()) {
    const std::string name(m.name.GetString(), m.name.GetStringLength());
    // Call this after the last getter; a member not yet read would be reported as unknown.
    if (!read_.count(name)) warn("unknown member \"" + name + "\"");
  }
}

}  // namespace engine
