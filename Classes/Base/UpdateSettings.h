// The hot-update address: the build setting, or an override for one run (the host's --update, the
// tests' loopback server). Where updates may come from is the hot-update manager's rule.
#pragma once

#include <string>

class UpdateSettings {
 public:
  /// The remote manifest's address.
  static const std::string& GetUpdateUrl();
  /// Replaces the build setting for the rest of the run; an empty text restores it.
  static void SetUpdateUrl(const std::string& url);

 private:
  static std::string& Url();
};
