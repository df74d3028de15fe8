/*
 * Creates, fills and clones text entries, which take touches from construction on.
 */
#include "engine/ui/TextField.h"

namespace engine {

TextField::TextField() { setTouchEnabled(true); }

TextField* TextField::create(const std::string& placeholder) {
  auto* field = new TextField();
  field->init();
  field->placeholder_ = placeholder;
  field->autorelease();
  return field;
}

void TextField::setString(const std::string& text) {
  // With a maximum of 4, "hello" is kept as "hell". Text already held is not shortened when the
  // maximum changes, only when it is next set.
  text_ = maxLength_ > 0 && text.size() > maxLength_ ? text.substr(0, maxLength_) : text;
}

Widget* TextField::createCloneInstance() const { return create(); }

void TextField::copySpecialProperties(const Widget* source) {
  if (const auto* field = dynamic_cast<const TextField*>(source)) {
    text_ = field->text_;
    placeholder_ = field->placeholder_;
    maxLength_ = field->maxLength_;
  }
}

}  // namespace engine
