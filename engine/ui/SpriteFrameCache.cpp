#include "engine/ui/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {
constexpr const char* kTag = "SpriteFrameCache";

void warn(const std::string& text) { DeviceLog::write(LogPriority::Warn, kTag, text); }

bool readRect(const rapidjson::Value& value, Rect* rect) {
  if (!value.IsArray() || value.Size() != 4) return false;
  float v[4];
  for (rapidjson::SizeType i = 0; i < 4; ++i) {
    if (!value[i].IsNumber()) return false;
    v[i] = value[i].GetFloat();
  }
  if (v[2] < 0 || v[3] < 0) return false;
  *rect = Rect(v[0], v[1], v[2], v[3]);
  return true;
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache instance;
  return &instance;
}

std::string SpriteFrameCache::documentNameFor(const std::string& sheet) {
  const auto slash = sheet.find_last_of('/');
  const auto dot = sheet.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return sheet + ".json";
  return sheet.substr(0, dot) + ".json";
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet, const std::string& texture) {
  const std::string name = documentNameFor(sheet);
  const std::string text = FileUtils::getInstance()->getStringFromFile(name);
  if (text.empty()) {
    warn("sheet not found: " + sheet);
    return false;
  }
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) {
    warn("sheet is not a JSON object: " + name);
    return false;
  }
  std::string sheetTexture = texture;
  if (sheetTexture.empty()) {
    auto it = doc.FindMember("texture");
    if (it != doc.MemberEnd() && it->value.IsString()) sheetTexture = it->value.GetString();
  }
  auto frames = doc.FindMember("frames");
  if (frames == doc.MemberEnd() || !frames->value.IsObject()) {
    warn("sheet has no \"frames\" object: " + name);
    return false;
  }
  for (const auto& member : frames->value.GetObject()) {
    const std::string frameName = member.name.GetString();
    Rect rect;
    auto r = member.value.IsObject() ? member.value.FindMember("rect") : member.value.MemberEnd();
    if (!member.value.IsObject() || r == member.value.MemberEnd() || !readRect(r->value, &rect)) {
      warn("bad frame \"" + frameName + "\" in " + name);
      continue;
    }
    frames_[frameName] = SpriteFrame{sheetTexture, rect};
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) { frames_[name] = frame; }

const SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : &it->second;
}

const SpriteFrame* SpriteFrameCache::findOrReport(const std::string& name, const std::string& user) const {
  const SpriteFrame* frame = getSpriteFrame(name);
  if (!frame) warn(user + ": no sprite frame \"" + name + "\"");
  return frame;
}

}  // namespace engine
