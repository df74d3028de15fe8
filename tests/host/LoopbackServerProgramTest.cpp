// The loopback game server as a program (tibolo-loopback-server) and its shell helper
// (scripts/with-loopback-server): the host's friends script signs in against it, SIGTERM and SIGINT
// end it cleanly, and the helper hands its address to a command and stops it afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }
std::string ServerProgram() { return (BuildDir() / "tests" / "tibolo-loopback-server").string(); }
std::string HostProgram() { return (BuildDir() / "host" / "tibolo").string(); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs `command` through the shell; its exit status and standard output.
std::pair<int, std::string> Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, out};
  std::array<char, 4096> chunk{};
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

/// Waits up to `limit` for `pid` to end; its exit status, or -1 when it did not end by itself.
int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  int status = 0;
  if (!waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class LoopbackServerProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(ServerProgram()) || !fs::exists(HostProgram())) GTEST_SKIP() << "the programs are not built";
  }
  /// Starts the server writing its address to `urlFile`; `asBackgroundJob` ignores SIGINT in it, as
  /// a shell does for a command it starts with `&`.
  pid_t Start(const std::string& urlFile, bool asBackgroundJob = false) {
    const std::string program = ServerProgram();  // the child only execs: nothing is allocated there
    const pid_t pid = fork();
    if (pid == 0) {
      if (asBackgroundJob) signal(SIGINT, SIG_IGN);
      execl(program.c_str(), "tibolo-loopback-server", "--url-file", urlFile.c_str(), nullptr);
      _exit(127);
    }
    return pid;
  }
  TempDir dir;
};

TEST_F(LoopbackServerProgramTest, TheFriendsScriptFindsTheServersSaveAndSigtermEndsTheServerCleanly) {
  const std::string urlFile = dir.path() + "url";
  const pid_t server = Start(urlFile);
  ASSERT_GT(server, 0);
  ASSERT_TRUE(waitFor([&] { return fs::exists(urlFile); }, 10s)) << "no address written";
  const std::string written = ReadFile(urlFile);
  ASSERT_EQ(written.rfind("http://127.0.0.1:", 0), 0u) << written;
  ASSERT_EQ(written.back(), '\n') << "the whole line, or no file";
  const std::string url = written.substr(0, written.size() - 1);

  const std::string writable = dir.path() + "run/";
  const auto [status, out] = Shell(HostProgram() + " --writable " + writable + " --script " +
                                   std::string(TIBOLO_SOURCE_DIR) + "/host/scripts/friends.txt --server " + url +
                                   " 2>/dev/null");
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("screen UIWaitCheckData 21\n"), std::string::npos) << "the server's save was offered\n" << out;
  EXPECT_NE(out.find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << out;

  ASSERT_EQ(kill(server, SIGTERM), 0);
  EXPECT_EQ(WaitExit(server, 10s), 0);

  const std::string secondUrl = dir.path() + "second-url";
  const pid_t second = Start(secondUrl, true);
  ASSERT_TRUE(waitFor([&] { return fs::exists(secondUrl); }, 10s));
  ASSERT_EQ(kill(second, SIGINT), 0);
  EXPECT_EQ(WaitExit(second, 10s), 0) << "SIGINT ends it too, also started from a shell in the background";
}

TEST_F(LoopbackServerProgramTest, TheHelperHandsTheAddressToTheCommandReturnsItsStatusAndStopsTheServer) {
  const std::string helper = std::string(TIBOLO_SOURCE_DIR) + "/scripts/with-loopback-server";
  const auto [status, out] = Shell("TIBOLO_LOOPBACK_SERVER=" + ServerProgram() + " " + helper +
                                   " sh -c 'echo \"$TIBOLO_LOOPBACK_URL\"; exit 3' 2>/dev/null");
  EXPECT_EQ(status, 3) << out;
  ASSERT_EQ(out.rfind("http://127.0.0.1:", 0), 0u) << out;
  const std::string url = out.substr(0, out.find('\n'));
  // Stopped on the way out: nothing answers there any more.
  httplib::Client client(url);
  client.set_connection_timeout(2, 0);
  EXPECT_FALSE(client.Get("/log")) << "the server still answers at " << url;

  const auto [refused, none] = Shell("TIBOLO_LOOPBACK_SERVER=" + ServerProgram() + " " + helper + " 2>/dev/null");
  EXPECT_EQ(refused, 2) << "a command is required";
}
}  // namespace
