// A one-line text entry. Headless there is no keyboard: the game and tests set its string.
#pragma once

#include <cstddef>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class TextField : public Widget {
 public:
  static TextField* create(const std::string& placeholder = "");

  /// Keeps at most the maximum length in bytes when a maximum is set (0: no limit).
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setPlaceHolder(const std::string& text) { placeholder_ = text; }
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setMaxLength(size_t length) { maxLength_ = length; }
  size_t getMaxLength() const { return maxLength_; }

 protected:
  TextField();
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* source) override;

 private:
  std::string text_;
  std::string placeholder_;
  size_t maxLength_ = 0;
};

}  // namespace engine
