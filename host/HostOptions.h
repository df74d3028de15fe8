// Command-line options of the headless host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct HostOptions {
  uint64_t frames = 600;
  bool realtime = false;
  std::string resources;
  std::string writable;
  std::optional<long> seed;
  std::string server;
  std::string script;
  float frameWidth = 720;
  float frameHeight = 1280;

  /// Parses argv; on a bad option fills `error` and returns false.
  bool Parse(int argc, char** argv, std::string* error);
  static std::string Usage();
};
