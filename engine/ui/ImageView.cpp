/*
 * Shows one picture by its resolved name and, while adapting is on, takes that picture's size on
 * load.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView* ImageView::create(const std::string& name, TextureResType type) {
  auto* view = new ImageView();
  view->init();
  view->loadTexture(name, type);
  view->autorelease();
  return view;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
  Size size;
  type_ = type;
  image_ = loadImage(name, type, "ImageView::loadTexture", &size);
  if (!image_.empty() && adaptToImage_ && size.width > 0) setContentSize(size);
}

Widget* ImageView::createCloneInstance() const { return create(); }

void ImageView::copySpecialProperties(const Widget* source) {
  if (const auto* view = dynamic_cast<const ImageView*>(source)) {
    // Fields are copied without loadTexture, so the clone's size isn't changed here and no image
    // is looked up again.
    image_ = view->image_;
    type_ = view->type_;
    adaptToImage_ = view->adaptToImage_;
  }
}

}  // namespace engine
