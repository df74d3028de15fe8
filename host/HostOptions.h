// Command-line options of the host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct HostOptions {
  /// Frames to run without a script; with one, the most the script may take.
  uint64_t frames = 600;
  bool framesGiven = false;
  bool realtime = false;
  std::string resources;
  std::string writable;
  std::optional<long> seed;
  /// The Unix time the game clock shows for the whole run; the machine's clock when unset.
  std::optional<long long> clock;
  std::string server;
  std::string script;
  /// The hot-update address for this run; empty keeps the build setting.
  std::string update;
  /// What the Java side answers when the game asks whether the network is up.
  bool networkUp = false;
  std::string snapshot;
  /// The file the whole device log goes to, standard error then showing only warnings and errors;
  /// empty: everything on standard error. A windowed run writes "log.txt" in the writable directory.
  std::string log;
  /// The game verifies store purchases against the store stand-in's key, so they are granted.
  bool trustStoreStandIn = false;
  /// Pictures outline the physics bodies.
  bool physicsOutlines = false;
  /// Pictures mark every particle emitter's place.
  bool particleMarkers = false;
  /// The game is shown in a desktop window and played with the mouse, until the window is closed.
  bool window = false;
  float frameWidth = 720;
  float frameHeight = 1280;

  /// Parses argv; on a bad option fills `error` and returns false.
  bool Parse(int argc, char** argv, std::string* error);
  static std::string Usage();
};
