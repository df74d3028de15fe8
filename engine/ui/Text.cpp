/*
 * Builds and clones text labels. The values are only stored, so setting them triggers no layout or
 * measuring.
 */
#include "engine/ui/Text.h"

namespace engine {

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
  auto* label = new Text();
  label->init();
  label->text_ = text;
  label->font_ = fontFile;
  label->fontSize_ = fontSize;
  label->autorelease();
  return label;
}

// Replaces colour and size together, so an earlier outline's values do not carry over.
void Text::enableOutline(const Color4B& color, int size) {
  outline_ = true;
  outlineColor_ = color;
  outlineSize_ = size;
}

Widget* Text::createCloneInstance() const { return create(); }

void Text::copySpecialProperties(const Widget* source) {
  // A source that is not a Text leaves the label's own values as they are.
  if (const auto* text = dynamic_cast<const Text*>(source)) {
    text_ = text->text_;
    font_ = text->font_;
    fontSize_ = text->fontSize_;
    textColor_ = text->textColor_;
    outline_ = text->outline_;
    outlineColor_ = text->outlineColor_;
    outlineSize_ = text->outlineSize_;
  }
}

}  // namespace engine
