/*
 * Holds the address in one function-local string, so a reference from GetUpdateUrl shows a later
 * SetUpdateUrl at once.
 */
#include "Base/UpdateSettings.h"

#include "BuildSettings.h"

std::string& UpdateSettings::Url() {
  static std::string url = BuildSettings::kUpdateUrl;
  return url;
}

const std::string& UpdateSettings::GetUpdateUrl() { return Url(); }

void UpdateSettings::SetUpdateUrl(const std::string& url) { Url() = url.empty() ? std::string(BuildSettings::kUpdateUrl) : url; }
