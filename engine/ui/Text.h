// A text label: string, font, text colour and outline. Headless, nothing is measured.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// Holds what a label should show, as plain values behind setters and getters. Setters neither
// check their input nor notify anyone, so a font name or size is kept exactly as given. Labels are
// made through create, which also initialises and autoreleases them; clones start from it too and
// then receive the source's values.
class Text : public Widget {
 public:
  static Text* create(const std::string& text = "", const std::string& fontFile = "", float fontSize = 24.0f);

  void setString(const std::string& text) { text_ = text; }
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& font) { font_ = font; }
  const std::string& getFontName() const { return font_; }
  void setFontSize(float size) { fontSize_ = size; }
  float getFontSize() const { return fontSize_; }
  void setTextColor(const Color4B& color) { textColor_ = color; }
  const Color4B& getTextColor() const { return textColor_; }
  void enableOutline(const Color4B& color, int size = 1);
  // Clears only the flag: the outline's colour and size stay readable.
  void disableOutline() { outline_ = false; }
  bool isOutlineEnabled() const { return outline_; }
  const Color4B& getOutlineColor() const { return outlineColor_; }
  int getOutlineSize() const { return outlineSize_; }

 protected:
  Text() = default;
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;

 private:
  std::string text_;
  std::string font_;
  float fontSize_ = 24.0f;
  Color4B textColor_;
  bool outline_ = false;
  Color4B outlineColor_{0, 0, 0, 255};
  // Stays 0 until enableOutline is called, which uses 1 unless told otherwise.
  int outlineSize_ = 0;
};

}  // namespace engine
