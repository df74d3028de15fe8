/*
 * Keeps a picture node's texture name, frame name and content size in step. A whole file sets the
 * texture alone, while a sheet frame sets both the frame name and its sheet's texture. Factories
 * start from a blank sprite or return null when the picture can't be had.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/core/FileUtils.h"
#include "engine/render/PictureCache.h"
#include "engine/ui/SpriteFrameCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create(const std::string& file) {
  auto* sprite = new Sprite();
  if (!sprite->init() || !sprite->initWithFile(file)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  // Checked before anything is built, since setSpriteFrame on an unknown name would leave a blank
  // sprite rather than give null.
  if (!SpriteFrameCache::getInstance()->findOrReport(frameName, "Sprite::createWithSpriteFrameName")) return nullptr;
  Sprite* sprite = create();
  if (sprite) sprite->setSpriteFrame(frameName);
  return sprite;
}

Sprite* Sprite::createWithPng(const std::string& name, const std::string& png) {
  Size size;
  std::shared_ptr<const void> hold;
  if (name.empty() || !PictureCache::getInstance()->addDecoded(name, png, &size, &hold)) return nullptr;
  Sprite* sprite = create();
  if (sprite == nullptr) return nullptr;
  // Set directly, not through setTexture, because the name belongs to the picture cache and the
  // size is already known from decoding.
  sprite->texture_ = name;
  sprite->pictureHold_ = std::move(hold);
  sprite->setContentSize(size);
  return sprite;
}

bool Sprite::initWithFile(const std::string& file) {
  setTexture(file);
  return true;
}

void Sprite::setTexture(const std::string& file) {
  texture_ = file;
  frameName_.clear();
  if (!file.empty()) {
    Size size = FileUtils::getInstance()->getImageSize(file);
    // With no width found, the sprite keeps its earlier size.
    if (size.width > 0) setContentSize(size);
  }
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  const SpriteFrame* frame = SpriteFrameCache::getInstance()->findOrReport(frameName, "Sprite::setSpriteFrame");
  frameName_ = frame ? frameName : std::string();
  texture_ = frame ? frame->texture : std::string();
  if (frame) setContentSize(frame->rect.size);
}

}  // namespace engine
