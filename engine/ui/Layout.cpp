/*
 * A container widget that records its background picture, colour and clipping flag, and copies
 * them when cloned.
 */
#include "engine/ui/Layout.h"

namespace engine {

Layout* Layout::create() {
  auto* layout = new Layout();
  layout->init();
  layout->autorelease();
  return layout;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
  // Null is passed for the size because a background never resizes the panel; the panel keeps its
  // own.
  background_ = loadImage(name, type, "Layout::setBackGroundImage", nullptr);
}

Widget* Layout::createCloneInstance() const { return create(); }

void Layout::copySpecialProperties(const Widget* source) {
  if (const auto* layout = dynamic_cast<const Layout*>(source)) {
    background_ = layout->background_;
    backgroundColor_ = layout->backgroundColor_;
    clipping_ = layout->clipping_;
  }
}

}  // namespace engine
