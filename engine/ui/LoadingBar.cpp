/*
 * Keeps the fill percent, image and direction of a bar, and copies all three when the widget is
 * cloned.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
  auto* bar = new LoadingBar();
  bar->init();
  bar->loadTexture(name, type);
  bar->setPercent(percent);
  bar->autorelease();
  return bar;
}

// NaN is tested first because it compares false with both limits, so clamping could not bring it
// into range.
void LoadingBar::setPercent(float percent) { percent_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
  image_ = loadImage(name, type, "LoadingBar::loadTexture", nullptr);
}

Widget* LoadingBar::createCloneInstance() const { return create(); }

void LoadingBar::copySpecialProperties(const Widget* source) {
  if (const auto* bar = dynamic_cast<const LoadingBar*>(source)) {
    percent_ = bar->percent_;
    // The stored image is copied as it is, without another loadImage().
    image_ = bar->image_;
    direction_ = bar->direction_;
  }
}

}  // namespace engine
