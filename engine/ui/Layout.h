// The panel: a widget container with an optional background colour and frame, and optional clipping.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

/// Touch is off by default; with clipping on, descendants take touches only inside its rectangle.
class Layout : public Widget {
 public:
  static Layout* create();

  /// Shows a background picture ("" removes it); a missing frame is logged and shows nothing.
  void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
  const std::string& getBackGroundImage() const { return background_; }
  /// A solid colour filling the panel under its background picture; alpha 0 (the default) fills none.
  void setBackGroundColor(const Color4B& color) { backgroundColor_ = color; }
  const Color4B& getBackGroundColor() const { return backgroundColor_; }
  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const override { return clipping_; }

 protected:
  Layout() = default;
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;

 private:
  std::string background_;
  Color4B backgroundColor_{0, 0, 0, 0};
  bool clipping_ = false;
};

}  // namespace engine
