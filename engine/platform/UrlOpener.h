// The phone's URL opener (browser or store app), standing in headless.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// Opens nothing: it records every URL it is asked to open, in order, and reports each as opened.
/// Main thread only.
class UrlOpener {
 public:
  static UrlOpener* getInstance();

  /// Records `url`; returns true.
  bool openURL(const std::string& url);
  const std::vector<std::string>& getOpenedUrls() const { return opened_; }
  void reset() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
