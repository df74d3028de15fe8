/*
 * Turns the command line into option fields in one pass from left to right. Parse sets the two
 * default folders first so that later options replace them, and an option that takes a value pulls
 * it from the next argument through the value helper. The rule on what --window excludes is tested
 * after the loop, so the order of options does not matter. The first bad option ends the parse,
 * and options read before it keep their new values.
 */
#include "HostOptions.h"

#include <cstdlib>
#include <cstring>

#include "BuildSettings.h"

namespace {
// A variable set to an empty string counts as unset. HOME=/home/u gives
// "/home/u/.local/share/tibolo/", and with neither variable the path starts at ".", the working
// directory.
std::string defaultWritable() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/tibolo/";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/tibolo/";
}

// Takes the text only when all of it is a decimal number: "12x" stops strtoll at the x, and ""
// leaves end at text. The result is written only on success.
bool parseNumber(const char* text, long long* out) {
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (!end || *end != '\0' || end == text) return false;
  *out = v;
  return true;
}
}  // namespace

std::string HostOptions::Usage() {
  return "usage: tibolo [--frames N] [--realtime] [--resources DIR] [--writable DIR] [--seed N]\n"
         "              [--clock UNIXTIME]\n"
         "              [--server URL] [--update URL] [--network up|down] [--script FILE]\n"
         "              [--frame WxH] [--snapshot FILE] [--physics-outlines] [--window]\n"
         "              [--particle-markers] [--trust-store-stand-in] [--log FILE]\n";
}

bool HostOptions::Parse(int argc, char** argv, std::string* error) {
  resources = std::string(BuildSettings::kSourceDir) + "/Resources/";
  writable = defaultWritable();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i onto the value, so the loop's own step then goes past it. The next argument is taken
    // even when it starts with a dash, as in --seed -5.
    auto value = [&](const char** out) {
      if (i + 1 >= argc) {
        *error = "missing value for " + arg;
        return false;
      }
      *out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    long long n = 0;
    if (arg == "--realtime") {
      realtime = true;
    } else if (arg == "--frames") {
      if (!value(&v)) return false;
      // The comma expression sets the message and yields false.
      if (!parseNumber(v, &n) || n < 0) return *error = "bad frame count: " + std::string(v), false;
      frames = static_cast<uint64_t>(n);
      // Tells an explicit --frames 600 from the default of 600, which the --window test needs.
      framesGiven = true;
    } else if (arg == "--seed") {
      if (!value(&v)) return false;
      if (!parseNumber(v, &n)) return *error = "bad seed: " + std::string(v), false;
      seed = static_cast<long>(n);
    } else if (arg == "--clock") {
      if (!value(&v)) return false;
      if (!parseNumber(v, &n) || n < 0) return *error = "bad clock: " + std::string(v), false;
      clock = n;
    } else if (arg == "--resources") {
      if (!value(&v)) return false;
      resources = v;
    } else if (arg == "--writable") {
      if (!value(&v)) return false;
      writable = v;
    } else if (arg == "--server") {
      if (!value(&v)) return false;
      server = v;
    } else if (arg == "--update") {
      if (!value(&v)) return false;
      update = v;
    } else if (arg == "--network") {
      if (!value(&v)) return false;
      const std::string state = v;
      if (state != "up" && state != "down") return *error = "bad network state: " + state, false;
      networkUp = state == "up";
    } else if (arg == "--script") {
      if (!value(&v)) return false;
      script = v;
    } else if (arg == "--log") {
      if (!value(&v)) return false;
      log = v;
    } else if (arg == "--snapshot") {
      if (!value(&v)) return false;
      snapshot = v;
    } else if (arg == "--window") {
      window = true;
    } else if (arg == "--trust-store-stand-in") {
      trustStoreStandIn = true;
    } else if (arg == "--physics-outlines") {
      physicsOutlines = true;
    } else if (arg == "--particle-markers") {
      particleMarkers = true;
    } else if (arg == "--frame") {
      if (!value(&v)) return false;
      float w = 0, h = 0;
      // Both numbers must be read and be positive: 720x1280 gives w = 720 and h = 1280.
      if (std::sscanf(v, "%fx%f", &w, &h) != 2 || w <= 0 || h <= 0)
        return *error = "bad frame size: " + std::string(v), false;
      frameWidth = w;
      frameHeight = h;
    } else {
      *error = "unknown option: " + arg;
      return false;
    }
  }
  // The window runs in real time until it is closed; a script or a frame count would fight the player.
  if (window && (!script.empty() || framesGiven || realtime))
    return *error = "--window takes no --script, --frames or --realtime", false;
  return true;
}
