/*
 * Loads sprite sheets into one shared map from frame name to texture and rectangle. A sheet name
 * is first turned into the name of its JSON document, whose text FileUtils hands to addSheet; that
 * checks the document and lets addFrames write into the map. Lookups then read the map alone and
 * never load a sheet, so a sheet has to be added before its frames are asked for.
 */
#include "engine/ui/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include "engine/base/JsonNesting.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {
using Frames = std::unordered_map<std::string, SpriteFrame>;

constexpr const char* kTag = "SpriteFrameCache";

void warn(const std::string& text) { DeviceLog::write(LogPriority::Warn, kTag, text); }

// Expects exactly four numbers: x, y, width, height. A negative width or height is refused, zero
// is accepted, and `rect` is left untouched on failure.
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

/// Registers each well-formed frame of a sheet's "frames" object; a bad entry is logged and skipped.
void addFrames(const rapidjson::Value& frames, const std::string& texture, const std::string& name, Frames* registered) {
  for (const auto& member : frames.GetObject()) {
    const std::string frameName = member.name.GetString();
    Rect rect;
    auto r = member.value.IsObject() ? member.value.FindMember("rect") : member.value.MemberEnd();
    if (!member.value.IsObject() || r == member.value.MemberEnd() || !readRect(r->value, &rect)) {
      warn("bad frame \"" + frameName + "\" in " + name);
      continue;
    }
    (*registered)[frameName] = SpriteFrame{texture, rect};
  }
}

/// Registers the frames of a sheet's text; false, with the cause in `why` logged, when it has none.
bool addSheet(const std::string& sheet, const std::string& name, const std::string& text, const std::string& texture,
              Frames* registered, std::string* why) {
  rapidjson::Document doc;
  // Empty text stands for a sheet that could not be found. The checks run in order, since members
  // can be looked up only in a parsed object, and nothing is registered until all have passed.
  if (text.empty()) {
    *why = "sheet not found: " + sheet;
  } else if (!JsonNesting::Parse(doc, text.c_str(), text.size())) {
    *why = "sheet nests deeper than " + std::to_string(JsonNesting::kMaxDepth) + " levels: " + name;
  } else if (doc.HasParseError() || !doc.IsObject()) {
    *why = "sheet is not a JSON object: " + name;
  } else if (auto frames = doc.FindMember("frames"); frames == doc.MemberEnd() || !frames->value.IsObject()) {
    *why = "sheet has no \"frames\" object: " + name;
  } else {
    std::string sheetTexture = texture;
    // The caller's texture wins; the sheet's own is read only when that is empty. With neither,
    // the frames get an empty texture name.
    if (auto it = doc.FindMember("texture"); sheetTexture.empty() && it != doc.MemberEnd() && it->value.IsString())
      sheetTexture = it->value.GetString();
    addFrames(frames->value, sheetTexture, name, registered);
    // True means that the document was usable, even if its "frames" object held no good entry.
    return true;
  }
  warn(*why);
  return false;
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache instance;
  return &instance;
}

std::string SpriteFrameCache::documentNameFor(const std::string& sheet) {
  const auto slash = sheet.find_last_of('/');
  const auto dot = sheet.find_last_of('.');
  // A dot before the last slash belongs to a folder: "a.b/icons" becomes "a.b/icons.json", while
  // "ui/icons.v2.plist" loses only its last extension and becomes "ui/icons.v2.json".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return sheet + ".json";
  return sheet.substr(0, dot) + ".json";
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet, const std::string& texture) {
  const std::string name = documentNameFor(sheet);
  // The reader may be called for a download and again for the packaged sheet. This works because
  // addSheet leaves the map unchanged when it returns false.
  return FileUtils::getInstance()->readResource(name, [&](const std::string& text, std::string* why) {
    return addSheet(sheet, name, text, texture, &frames_, why);
  });
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const SpriteFrame& frame) { frames_[name] = frame; }

// The pointer leads into the map. It survives later additions, but registering the same name
// overwrites what it points to, and removeAllSpriteFrames leaves it dangling.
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
