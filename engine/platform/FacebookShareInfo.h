// What the share dialog posts: a kind and four texts.
#pragma once

#include <string>

namespace engine {

struct FacebookShareInfo {
  int type = 0;
  std::string title;
  std::string text;
  std::string imageUrl;
  std::string linkUrl;
};

}  // namespace engine
