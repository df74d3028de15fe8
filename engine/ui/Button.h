// A push button: normal, pressed and disabled pictures and a title with its colour.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

/// Touch-enabled by default. A disabled button takes no touch. Pictures named "" show nothing;
/// a missing frame is logged and that picture shows nothing.
class Button : public Widget {
 public:
  static Button* create(const std::string& normal = "", const std::string& pressed = "",
                        const std::string& disabled = "", TextureResType type = TextureResType::Local);

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::Local);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
  const std::string& getNormalImage() const { return normal_; }
  const std::string& getPressedImage() const { return pressed_; }
  const std::string& getDisabledImage() const { return disabled_; }
  /// The picture the button shows now: disabled, pressed while held, else normal.
  const std::string& getShownImage() const;

  void setTitleText(const std::string& text) { title_ = text; }
  const std::string& getTitleText() const { return title_; }
  void setTitleColor(const Color3B& color) { titleColor_ = color; }
  const Color3B& getTitleColor() const { return titleColor_; }
  void setTitleFontSize(float size) { titleFontSize_ = size; }
  float getTitleFontSize() const { return titleFontSize_; }

 protected:
  Button();
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;

 private:
  std::string loadState(const std::string& name, TextureResType type);

  std::string normal_;
  std::string pressed_;
  std::string disabled_;
  std::string title_;
  Color3B titleColor_;
  float titleFontSize_ = 24.0f;
};

}  // namespace engine
