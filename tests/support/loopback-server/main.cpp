// tibolo-loopback-server: the test suite's loopback game server as a program of its own, so a host
// run (`make run`) can sign in with Facebook against it. It binds a free port on 127.0.0.1, writes
// its base address to the --url-file, holds one Facebook account with a friend's save (and as many
// more friends who play as --friend names), and serves until SIGTERM or SIGINT.
#include <signal.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/LoopbackGameServer.h"

namespace {
struct Options {
  std::string urlFile;
  std::string user = "5551";
  std::string token = "host-token-5551";
  int hp = 40;
  int attack = 30;
  std::string spet = "[1, 30, 20, []]";
  /// Facebook ids of friends who play, each holding the same save as the user's.
  std::vector<std::string> friends;
};

const char* const kUsage =
    "usage: tibolo-loopback-server --url-file FILE [--user ID] [--token TOKEN] [--hp N] [--attack N]\n"
    "                              [--spet JSON] [--friend ID]...\n";

bool ReadInt(const char* text, int* out) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || errno != 0 || value < 0 || value > INT_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

/// Reads argv; false with `error` filled on a bad or missing option.
bool Parse(int argc, char** argv, Options* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return *error = "missing value for " + arg, false;
    const char* value = argv[++i];
    if (arg == "--url-file") {
      options->urlFile = value;
    } else if (arg == "--user") {
      options->user = value;
    } else if (arg == "--token") {
      options->token = value;
    } else if (arg == "--spet") {
      options->spet = value;
    } else if (arg == "--friend") {
      options->friends.push_back(value);
    } else if (arg == "--hp" || arg == "--attack") {
      if (!ReadInt(value, arg == "--hp" ? &options->hp : &options->attack))
        return *error = "bad number for " + arg + ": " + value, false;
    } else {
      return *error = "unknown option: " + arg, false;
    }
  }
  if (options->urlFile.empty()) return *error = "--url-file is required", false;
  if (options->user.empty() || options->token.empty()) return *error = "--user and --token take a text", false;
  return true;
}

/// Writes `text` to `path` through a temporary file beside it and a rename, so a reader sees the
/// whole text or no file.
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!Parse(argc, argv, &options, &error)) {
    std::fprintf(stderr, "tibolo-loopback-server: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  // The server's threads inherit the blocked signals, so only the wait below takes them. A shell
  // starts a background command with SIGINT ignored, and an ignored signal never reaches the wait:
  // both get their default back first.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  int status = 0;
  {
    LoopbackGameServer server;
    server.setFacebookToken(options.user, options.token);
    const int account = server.addFriend(options.user, options.hp, options.attack, options.spet);
    for (const std::string& id : options.friends) server.addFriend(id, options.hp, options.attack, options.spet);
    if (!WriteWhole(options.urlFile, server.host() + "\n")) {
      std::fprintf(stderr, "tibolo-loopback-server: cannot write %s\n", options.urlFile.c_str());
      return 1;
    }
    std::fprintf(stderr, "tibolo-loopback-server: serving %s, Facebook user %s holds account %d\n",
                 server.host().c_str(), options.user.c_str(), account);
    int taken = 0;
    if (sigwait(&stop, &taken) != 0) status = 1;
  }
  return status;
}
