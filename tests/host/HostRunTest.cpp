// The host program `tibolo` run as a player would run it: the main job's script, a known player's
// second run, and a failed check.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

struct HostRun {
  int status = -1;
  std::string out;
};

/// The host built next to this test program, or "" when it is not there.
std::string HostProgram() {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const fs::path host = self.parent_path().parent_path() / "host" / "tibolo";
  return fs::exists(host) ? host.string() : "";
}

/// Runs the host with `arguments`; standard error is dropped.
HostRun RunHost(const std::string& arguments) {
  HostRun run;
  const std::string command = HostProgram() + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> chunk{};
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) run.out.append(chunk.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string LastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

class HostRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (HostProgram().empty()) GTEST_SKIP() << "the host program is not built";
  }
  std::string Args(const std::string& script) const { return "--writable " + dir.path() + " --script " + script; }
  TempDir dir;
};

TEST_F(HostRunTest, TheMainJobBringsANewPlayerToTheLobbyAndAKnownOneThroughThePlayPanel) {
  const HostRun first = RunHost(Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/first-run.txt"));
  EXPECT_EQ(first.status, 0) << first.out;
  EXPECT_NE(first.out.find("scene WaitScene\nscreen UIWait 7\n"), std::string::npos) << first.out;
  EXPECT_NE(LastLine(first.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << first.out;
  for (const char* file : {"a.bin", "b.bin", "title.png", "lobby.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;

  const std::string known = dir.write("known.txt",
                                      "wait shown UIHome HomePage_PlayBox 30\n"
                                      "tap UIHome HomePage_Button3\n"
                                      "wait scene WaitScene 5\n");
  const HostRun second = RunHost(Args(known));
  EXPECT_EQ(second.status, 0) << second.out;
  EXPECT_NE(LastLine(second.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << second.out;
}

TEST_F(HostRunTest, ThePetScreensScriptSummonsWithGrantedCoinsAndSnapshotsEachScreen) {
  const HostRun run = RunHost("--seed 7 " + Args(std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/pet-screens.txt"));
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("check UIWait Wait_MoneyNB \"11000\""), std::string::npos) << run.out;
  EXPECT_NE(LastLine(run.out).find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << run.out;
  for (const char* file : {"summon.png", "summon-reveal.png", "summon-ten.png", "team.png", "team-page2.png"})
    EXPECT_TRUE(fs::exists(dir.path() + file)) << file;

  const std::string bad = dir.write("bad-grant.txt", "grant 0 5\n");
  EXPECT_EQ(RunHost(Args(bad)).status, 2) << "item 0 is no item";
}

TEST_F(HostRunTest, AFailedCheckEndsTheRunWithAFailureAndABadScriptIsRefused) {
  const std::string failing = dir.write("failing.txt",
                                        "wait scene LoadingScene 10\n"
                                        "check UIHome DataVersionNB \"99\"\n");
  const HostRun run = RunHost(Args(failing));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(LastLine(run.out).find("frames="), std::string::npos) << "the summary still comes";

  const std::string bad = dir.write("bad.txt", "tap UIHome\n");
  EXPECT_EQ(RunHost(Args(bad)).status, 2);
}
}  // namespace
