/*
 * Keeps a list of the requested URLs and reports success for each.
 */
#include "engine/platform/UrlOpener.h"

namespace engine {

UrlOpener* UrlOpener::getInstance() {
  static UrlOpener instance;
  return &instance;
}

bool UrlOpener::openURL(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace engine
