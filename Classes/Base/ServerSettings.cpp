/*
 * All the addresses derive from one string that Host() owns, so a changed host shows in every
 * later call.
 */
#include "Base/ServerSettings.h"

#include "BuildSettings.h"

std::string& ServerSettings::Host() {
  // Built on the first call, so it is ready whenever it is first asked for.
  static std::string host = BuildSettings::kServerHost;
  return host;
}

const std::string& ServerSettings::GetServerHost() { return Host(); }

void ServerSettings::SetServerHost(const std::string& host) {
  std::string& stored = Host();
  // The trailing slashes are trimmed next, because the endpoint getters add their own.
  stored = host.empty() ? std::string(BuildSettings::kServerHost) : host;
  while (stored.size() > 1 && stored.back() == '/') stored.pop_back();
}

std::string ServerSettings::GetLogUrl() { return Host() + "/log"; }

std::string ServerSettings::GetGameUrl() { return Host() + "/tibolo"; }
