// A bar filled to a percent of its length.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class LoadingBar : public Widget {
 public:
  enum class Direction { Left, Right };

  static LoadingBar* create(const std::string& name = "", TextureResType type = TextureResType::Local,
                            float percent = 0.0f);

  /// Stores the percent clamped to 0..100, as the bar shows it; NaN counts as 0.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
  const std::string& getRenderFile() const { return image_; }
  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }

 protected:
  LoadingBar() = default;
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;

 private:
  float percent_ = 0.0f;
  std::string image_;
  Direction direction_ = Direction::Left;
};

}  // namespace engine
