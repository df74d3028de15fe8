// A picture widget: a file or a frame of the sprite-frame cache.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

/// With "ignore content adapt with size" on (the default), the widget takes the picture's size
/// whenever a picture is loaded; off, it keeps the size it was given.
class ImageView : public Widget {
 public:
  static ImageView* create(const std::string& name = "", TextureResType type = TextureResType::Local);

  /// Shows the picture; a missing frame is logged and the view shows nothing ("" shown).
  void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
  /// The picture shown, "" when none.
  const std::string& getRenderFile() const { return image_; }
  TextureResType getRenderType() const { return type_; }
  void ignoreContentAdaptWithSize(bool ignore) { adaptToImage_ = ignore; }
  bool isIgnoreContentAdaptWithSize() const { return adaptToImage_; }

 protected:
  ImageView() = default;
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;

 private:
  std::string image_;
  TextureResType type_ = TextureResType::Local;
  bool adaptToImage_ = true;
};

}  // namespace engine
