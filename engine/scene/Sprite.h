// A picture node. Headless, it records the texture or sprite-frame name it shows; its content size
// is the picture's size when the PNG is found among the resources.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
 public:
  /// A sprite showing the image file `file` (may be empty for a blank sprite).
  static Sprite* create(const std::string& file = "");
  /// A sprite showing a named frame of a registered sheet; null (after a log entry) when unknown.
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  /// A sprite showing the PNG `png` (downloaded bytes), kept by the picture cache under `name` for as
  /// long as the sprite lives, and sized to it; null when the bytes do not decode (see
  /// PictureCache::addDecoded).
  static Sprite* createWithPng(const std::string& name, const std::string& png);
  bool initWithFile(const std::string& file);

  void setTexture(const std::string& file);
  const std::string& getTextureName() const { return texture_; }
  /// The sheet frame shown, "" when the sprite shows a whole file or nothing.
  const std::string& getSpriteFrameName() const { return frameName_; }
  /// Shows a frame of the sprite-frame cache and takes its size; an unknown frame is logged and the
  /// sprite shows nothing.
  void setSpriteFrame(const std::string& frameName);
  /// Texture wrapping: repeat instead of clamp (records the request).
  void setTextureRepeat(bool repeat) { repeat_ = repeat; }
  bool isTextureRepeat() const { return repeat_; }
  void setFlippedX(bool f) { flippedX_ = f; }
  bool isFlippedX() const { return flippedX_; }

 protected:
  Sprite();

 private:
  std::string texture_;
  std::string frameName_;
  /// Keeps a downloaded picture this sprite was made for in the picture cache.
  std::shared_ptr<const void> pictureHold_;
  bool repeat_ = false;
  bool flippedX_ = false;
};

}  // namespace engine
