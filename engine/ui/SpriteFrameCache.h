// The sprite-frame cache: named frames of sprite sheets, looked up by sprites, image views, buttons.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Types.h"

namespace engine {

/// One named frame: the sheet texture it lives in and its rectangle there (pixels).
struct SpriteFrame {
  std::string texture;
  Rect rect;
};

/// Sheets are our own JSON description (docs/layout.md, "Sprite sheets"); the game names them as
/// ".plist" files, which resolve to the ".json" document of the same stem. Frames registered later
/// replace earlier ones of the same name.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  /// Registers every frame of the sheet. `texture` overrides the sheet's own texture name when not
  /// empty. A missing, unsafe or malformed sheet (one nesting deeper than JsonNesting allows too)
  /// is logged and registers nothing (false); a bad frame entry is logged and skipped. A download
  /// that does not read is set aside and the packaged sheet read instead (FileUtils::readResource).
  bool addSpriteFramesWithFile(const std::string& sheet, const std::string& texture = "");
  /// Registers one frame directly (tests, code-built sheets).
  void addSpriteFrame(const std::string& name, const SpriteFrame& frame);
  /// The frame, or null when no sheet registered it.
  const SpriteFrame* getSpriteFrame(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return getSpriteFrame(name) != nullptr; }
  /// The frame, or null after a warning naming `user` and the frame.
  const SpriteFrame* findOrReport(const std::string& name, const std::string& user) const;
  size_t size() const { return frames_.size(); }
  void removeAllSpriteFrames() { frames_.clear(); }

  /// "Combine/X.plist" -> "Combine/X.json"; a ".json" name stays as it is.
  static std::string documentNameFor(const std::string& sheet);

 private:
  std::unordered_map<std::string, SpriteFrame> frames_;
};

}  // namespace engine
