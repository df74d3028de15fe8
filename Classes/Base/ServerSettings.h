// The game server's address: the build setting, or the host's override for one run.
#pragma once

#include <string>

class ServerSettings {
 public:
  /// The server's base address (scheme and host, no trailing separator).
  static const std::string& GetServerHost();
  /// Replaces the build setting for the rest of the run; an empty text restores it.
  static void SetServerHost(const std::string& host);
  /// The server log endpoint: the host + "/log".
  static std::string GetLogUrl();
  /// The game-server endpoint: the host + "/tibolo".
  static std::string GetGameUrl();

 private:
  static std::string& Host();
};
