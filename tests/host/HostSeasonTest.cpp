// The season (host/scripts/season.txt) played twice from empty save folders, from one seed and one
// clock, against the loopback game server: both runs write the same save files byte for byte and the
// same trace and device log, and no picture it takes has a shown text without ink.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct SeasonRun {
  int status = -1;
  std::string trace;                         // standard output
  std::string log;                           // standard error: the device log
  std::map<std::string, std::string> saves;  // every file but the pictures, by name
};

/// `text` with every `from` written as `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

/// One season on a fresh folder and a fresh server that knows the Facebook user of the script.
SeasonRun PlaySeason(const std::string& host) {
  LoopbackGameServer server;
  server.setFacebookToken("5551", "host-token-5551");
  server.addFriend("5551", 40, 30, "[1, 30, 20, []]");
  TempDir dir;
  const std::string command = host + " --writable " + dir.path() + " --seed 86 --clock 1798794000 --frames 300000" +
                              " --trust-store-stand-in --server " + server.host() + " --script " +
                              TIBOLO_SOURCE_DIR + "/host/scripts/season.txt 2>" + dir.path() + "log.txt";
  SeasonRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> chunk{};
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.trace.append(chunk.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The run's own folder and the server's port are the only things that may differ.
  run.trace = Replaced(run.trace, dir.path(), "DIR/");
  run.log = Replaced(Replaced(ReadFile(dir.path() + "log.txt"), dir.path(), "DIR/"), server.host(), "SERVER");
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && entry.path().extension() != ".png" && name != "log.txt")
      run.saves[name] = ReadFile(entry.path());
  }
  return run;
}

TEST(HostSeasonTest, TheSeasonFromOneSeedAndClockWritesTheSameSavesTraceAndLogTwice) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a season takes minutes in a sanitized build; the soak test is the sanitizers' long run";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "a season takes minutes in a sanitized build; the soak test is the sanitizers' long run";
#endif
#endif
  const fs::path host = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "host" / "tibolo";
  if (!fs::exists(host)) GTEST_SKIP() << "the host program is not built";
  const SeasonRun first = PlaySeason(host.string());
  ASSERT_EQ(first.status, 0) << first.trace;
  EXPECT_NE(first.trace.find("warnings=0 errors=0"), std::string::npos) << first.trace;
  // Every shown text of every picture left its ink (the renderer reports one that did not).
  for (size_t at = first.log.find("drew no ink"); at != std::string::npos; at = first.log.find("drew no ink", at + 1))
    ADD_FAILURE() << first.log.substr(first.log.rfind('\n', at) + 1, first.log.find('\n', at) - first.log.rfind('\n', at) - 1);
  // It went through the battles, both treasure boxes and the sign-in's choice of saves.
  for (const char* picture : {"UIGameResult-stage-8.png", "UIGameResult-treasure-key.png", "UIGameResult-treasure-ad.png"})
    EXPECT_NE(first.trace.find(std::string("snapshot DIR/") + picture), std::string::npos) << picture;
  EXPECT_NE(first.trace.find("screen UIWaitCheckData"), std::string::npos);
  for (const char* save : {"a.bin", "b.bin", "pay.bin"}) EXPECT_TRUE(first.saves.count(save)) << save;

  const SeasonRun second = PlaySeason(host.string());
  ASSERT_EQ(second.status, 0) << second.trace;
  EXPECT_EQ(first.trace, second.trace);
  EXPECT_EQ(first.log, second.log);
  EXPECT_EQ(first.saves.size(), second.saves.size());
  for (const auto& [name, bytes] : first.saves) {
    const auto other = second.saves.find(name);
    ASSERT_NE(other, second.saves.end()) << name;
    EXPECT_TRUE(bytes == other->second) << name << " differs between the runs";
  }
}
}  // namespace
