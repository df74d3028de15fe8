/*
 * Resolves up to three state pictures to the names shown and picks one of them from the enabled
 * and highlighted flags. Every load goes through loadState, which may also size the button.
 * Cloning copies the resolved names, so no picture is loaded again.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::Button() { setTouchEnabled(true); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
  auto* button = new Button();
  button->init();
  button->loadTextures(normal, pressed, disabled, type);
  button->autorelease();
  return button;
}

std::string Button::loadState(const std::string& name, TextureResType type) {
  Size size;
  std::string shown = loadImage(name, type, "Button::loadTextures", &size);
  // Only a button without a width takes a picture's size. With normal 80x30 and pressed 84x34
  // loaded in that order, a new button becomes 80x30 and stays so.
  if (!shown.empty() && getContentSize().width <= 0 && size.width > 0) setContentSize(size);
  return shown;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
  // Normal goes first so that its size wins over the other two.
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) { normal_ = loadState(name, type); }
void Button::loadTexturePressed(const std::string& name, TextureResType type) { pressed_ = loadState(name, type); }
void Button::loadTextureDisabled(const std::string& name, TextureResType type) { disabled_ = loadState(name, type); }

const std::string& Button::getShownImage() const {
  // A missing picture falls through: a disabled button with no disabled picture shows the pressed
  // one if highlighted, else the normal one.
  if (!isEnabled() && !disabled_.empty()) return disabled_;
  if (isHighlighted() && !pressed_.empty()) return pressed_;
  return normal_;
}

Widget* Button::createCloneInstance() const { return create(); }

void Button::copySpecialProperties(const Widget* source) {
  if (const auto* button = dynamic_cast<const Button*>(source)) {
    normal_ = button->normal_;
    pressed_ = button->pressed_;
    disabled_ = button->disabled_;
    title_ = button->title_;
    titleColor_ = button->titleColor_;
    titleFontSize_ = button->titleFontSize_;
  }
}

}  // namespace engine
