// `tibolo --window` on a virtual X display: a new player clicks their way into the lobby with the
// mouse, and each screen the window shows is the picture the headless host draws of it, while the
// lobby's music is heard (through SDL's disk audio driver); minimising stops the frame loop and the
// sound, restoring starts them again; closing the window quits with the saves written, and so does
// a window destroyed from outside or a display that goes away, with a status and a line saying so.
#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/DiskRecording.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

// Xlib defines macros (None, Bool, Status) that clash with names in the headers above; it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string HostProgram() {
  const fs::path host = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "host" / "tibolo";
  return fs::exists(host) ? host.string() : "";
}

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// Starts `argv` with its standard output in `out` (when not empty) and standard error in `err`
/// (dropped when empty). A `display` names the X display SDL must use ("-" for none), through the
/// video `driver` (empty: SDL's own choice); an empty `display` leaves the environment as it is.
/// Returns the child's id, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, const std::string& out,
            int keepOpenFd = -1, const std::string& driver = "x11", const std::string& err = "") {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (!display.empty()) {
    unsetenv("WAYLAND_DISPLAY");
    if (driver.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    // The virtual display has no graphics card: SDL's own software drawing is far lighter than an
    // emulated GL on a loaded machine.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    if (display == "-")
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", display.c_str(), 1);
  }
  std::FILE* sink = std::fopen(out.empty() ? "/dev/null" : out.c_str(), "w");
  if (sink) dup2(fileno(sink), STDOUT_FILENO);
  std::FILE* errors = std::fopen(err.empty() ? "/dev/null" : err.c_str(), "w");
  if (errors) dup2(fileno(errors), STDERR_FILENO);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepOpenFd) close(fd);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

/// The child's exit status once it ends within `limit`; -1 when it does not (it is then killed).
int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  int status = 0;
  const bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
  if (ended) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

/// A child that is ended with the test when a failed assertion leaves it running.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

/// A virtual X display of its own for one test, stopped with the test.
class VirtualDisplay {
 public:
  /// Starts Xvfb on a free display number; name() is empty when it did not start.
  VirtualDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                "", "", fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    // Windows come and go while the test looks at them: a request about one that is gone fails
    // quietly instead of ending the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    display = XOpenDisplay(name_.c_str());
    if (!display) name_.clear();
  }
  ~VirtualDisplay() {
    if (display) XCloseDisplay(display);
    if (pid > 0) {
      kill(pid, SIGTERM);
      WaitExit(pid, 10s);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& name() const { return name_; }
  Display* x() const { return display; }

  /// Ends the X server at once, as a crash of the display would, after closing this side's
  /// connection (whose loss would end the test program).
  void Kill() {
    if (display) XCloseDisplay(display);
    display = nullptr;
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }

  /// The top-level window named `title`, waiting for it up to `limit`; 0 when none came.
  Window FindWindow(const std::string& title, std::chrono::milliseconds limit) const {
    Window found = 0;
    waitFor(
        [&] {
          Window root = 0, parent = 0, *children = nullptr;
          unsigned count = 0;
          if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
          for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            if (XFetchName(display, children[i], &name) && name && title == name &&
                XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
              found = children[i];
            if (name) XFree(name);
          }
          if (children) XFree(children);
          return found != 0;
        },
        limit);
    return found;
  }

 private:
  pid_t pid = -1;
  std::string name_;
  Display* display = nullptr;
};

/// A picture as 0xRRGGBB pixels, rows top first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

Picture Screenshot(Display* display, Window window) {
  Picture picture;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return picture;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return picture;
  picture.width = image->width;
  picture.height = image->height;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) picture.pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return picture;
}

Picture LoadPng(const std::string& path) {
  Picture picture;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        picture.pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
  }
  cairo_surface_destroy(surface);
  return picture;
}

/// The share of pixels that differ visibly (by more than a tenth on a channel); 1 for pictures of
/// different sizes.
double Difference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 1.0;
  size_t differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>((a.pixels[i] >> shift) & 0xFF) - static_cast<int>((b.pixels[i] >> shift) & 0xFF);
      if (d > 25 || d < -25) {
        ++differing;
        break;
      }
    }
  return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

/// The lobby's clouds drift and the pets breathe: a frame a little earlier or later differs from the
/// headless one in under 3 % of its pixels, a different screen in far more.
constexpr double kSameScreen = 0.04;

/// One step of the new player's way: the screen the window must show, as the headless host draws it
/// after the headless step, and the point (frame pixels) the player then clicks.
struct Step {
  std::string screen;
  std::string headless;
  int x = 0, y = 0;
};

/// The way in for the headless host, a snapshot before each click; the windowed player clicks the
/// centres of the same widgets, listed in kClicks.
constexpr const char* kHeadlessWay = R"(wait scene LoadingScene 10
wait hidden UIHome HomePage_Loading 30
wait 1
snapshot title.png
tap UIHome HomePage_CheckBox
wait 1
snapshot agreed.png
tap UIHome HomePage_Button2
wait 1
snapshot confirm.png
tap UIHome Message_YN_Y
wait scene WaitScene 10
wait 1.5
snapshot reward.png
tap UINotify Message_Y_Y
wait 1.5
snapshot reward2.png
tap UINotify Message_Y_Y
wait 1.5
snapshot promotions.png
tap UIWaitAd WaitSetAD_Close
wait 1.5
snapshot instruction.png
tap UIWait Wait_FirstIns
wait 1.5
snapshot lobby.png
)";

const Step kWay[] = {
    {"the title's login panel", "title.png", 160, 950},        // the terms check box
    {"the terms agreed", "agreed.png", 360, 827},              // play as a guest
    {"the guest confirmation", "confirm.png", 233, 748},       // yes
    {"the first login reward", "reward.png", 360, 809},        // OK
    {"the second login reward", "reward2.png", 360, 809},      // OK
    {"the day's promotions", "promotions.png", 661, 171},      // close
    {"the first instruction", "instruction.png", 360, 640},    // anywhere
    {"the lobby", "lobby.png", -1, -1},
};

class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (HostProgram().empty()) GTEST_SKIP() << "the host program is not built";
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
      GTEST_SKIP() << "Xvfb or xdotool is missing: scripts/install-deps installs them";
  }

  /// Plays the headless way into the lobby in `dir`, leaving its snapshots there.
  static bool PlayHeadless(const TempDir& dir) {
    const std::string script = dir.write("way.txt", kHeadlessWay);
    const pid_t pid = Spawn({HostProgram(), "--writable", dir.path(), "--script", script}, "", "");
    return WaitExit(pid, 60s) == 0;
  }

  /// Waits until the window shows `reference` (within kSameScreen); false after `limit`. SDL may
  /// replace the window it first opened by one that suits its renderer: when the window is gone, the
  /// one of that name now shown takes its place in `window`.
  static bool WaitForScreen(const VirtualDisplay& x, Window* window, const Picture& reference,
                            std::chrono::milliseconds limit, std::string* last) {
    return waitFor(
        [&] {
          Picture shown = Screenshot(x.x(), *window);
          if (shown.pixels.empty()) {
            if (const Window now = x.FindWindow("Tibolo", 1s)) *window = now;
            shown = Screenshot(x.x(), *window);
          }
          const double difference = Difference(shown, reference);
          *last = std::to_string(shown.width) + "x" + std::to_string(shown.height) + " differing in " +
                  std::to_string(difference * 100) + "% of its pixels";
          if (difference < kSameScreen) return true;
          std::this_thread::sleep_for(100ms);
          return false;
        },
        limit);
  }

  static void Click(const VirtualDisplay& x, Window window, int px, int py) {
    const std::string command = "DISPLAY=" + x.name() + " xdotool mousemove --window " + std::to_string(window) +
                                " " + std::to_string(px) + " " + std::to_string(py) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  static void SetHidden(Display* display, Window window, bool hidden) {
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom value = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    // Without a window manager on the virtual display, the test marks the window minimised as one
    // would.
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&value),
                    hidden ? 1 : 0);
    XFlush(display);
  }

  static void Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(WindowRunTest, ANewPlayerClicksIntoTheLobbyThroughTheScreensTheHeadlessHostDraws) {
  TempDir headless, windowed;
  ASSERT_TRUE(PlayHeadless(headless));
  DiskRecording recording;
  VirtualDisplay x(1000, 1400);
  ASSERT_FALSE(x.name().empty()) << "Xvfb did not start";
  const pid_t host = Spawn({HostProgram(), "--window", "--writable", windowed.path()}, x.name(),
                           windowed.path() + "trace.txt");
  ChildGuard guard{host};
  Window window = x.FindWindow("Tibolo", 30s);
  ASSERT_NE(window, 0u) << "no window came";

  for (const Step& step : kWay) {
    const Picture reference = LoadPng(headless.path() + step.headless);
    ASSERT_FALSE(reference.pixels.empty()) << step.headless;
    std::string last;
    ASSERT_TRUE(WaitForScreen(x, &window, reference, 60s, &last))
        << "the window never showed " << step.screen << "; the last picture was " << last;
    if (step.x < 0) break;
    // The headless host waits a second or more on each screen before it taps; so does the player.
    std::this_thread::sleep_for(1s);
    Click(x, window, step.x, step.y);
  }

  // The lobby's music (far above silence, which is 0).
  constexpr double kAudible = 300.0;
  const auto heardNow = [&] { return recording.Heard(recording.Settled(), DiskRecording::Span(0.5)); };
  EXPECT_GT(Rms(heardNow()), kAudible) << "the lobby's music";

  // Minimised, the frame loop stops: the drifting clouds stand still and nothing is heard; restored,
  // they drift again and the music goes on.
  SetHidden(x.x(), window, true);
  std::this_thread::sleep_for(500ms);
  const Picture stopped = Screenshot(x.x(), window);
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(Difference(stopped, Screenshot(x.x(), window)), 0.0) << "frames ran while minimised";
  EXPECT_EQ(Peak(heardNow()), 0) << "heard while minimised";
  SetHidden(x.x(), window, false);
  EXPECT_TRUE(waitFor([&] { return Difference(stopped, Screenshot(x.x(), window)) > 0.0; }, 10s))
      << "frames did not run again after restoring";
  EXPECT_GT(Rms(heardNow()), kAudible) << "the music after restoring";

  Close(x.x(), window);
  ASSERT_EQ(WaitExit(host, 30s), 0);
  const std::string trace = ReadFile(windowed.path() + "trace.txt");
  EXPECT_NE(trace.find("scene WaitScene\nscreen UIWait 7\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" scene=WaitScene warnings=0 errors=0"), std::string::npos) << trace;
  // The settings, the player, and the login rewards claimed with the mouse.
  for (const char* file : {"a.bin", "b.bin", "h.bin", "i.bin"}) EXPECT_TRUE(fs::exists(windowed.path() + file)) << file;
}

TEST_F(WindowRunTest, WithoutAnAudioDeviceTheGamePlaysOnSilent) {
  TempDir dir;
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  const std::string savedDriver = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  VirtualDisplay x(1000, 1400);
  ASSERT_FALSE(x.name().empty()) << "Xvfb did not start";
  const pid_t host = Spawn({HostProgram(), "--window", "--writable", dir.path()}, x.name(), dir.path() + "trace.txt");
  ChildGuard guard{host};
  if (saved)
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  const std::string trace = dir.path() + "trace.txt";
  EXPECT_TRUE(waitFor([&] { return ReadFile(trace).find("scene LoadingScene\n") != std::string::npos; }, 60s))
      << ReadFile(trace);
  // Looked for once the game runs: SDL may have replaced the window it first opened.
  const Window window = x.FindWindow("Tibolo", 30s);
  ASSERT_NE(window, 0u) << "no window came";
  Close(x.x(), window);
  EXPECT_EQ(WaitExit(host, 30s), 0);
}

TEST_F(WindowRunTest, AWindowDestroyedFromOutsideOrALostDisplayEndsTheRunAsACloseWithTheSavesWritten) {
  struct Case {
    const char* what;
    std::function<void(VirtualDisplay&, Window)> loss;
    const char* line;
  };
  const Case cases[] = {
      {"a window closed from outside",
       [](VirtualDisplay& x, Window window) {
         const std::string command = "DISPLAY=" + x.name() + " xdotool windowclose " + std::to_string(window);
         ASSERT_EQ(std::system(command.c_str()), 0) << command;
       },
       "tibolo: the window was destroyed from outside: the game was saved and ended\n"},
      {"a display that goes away", [](VirtualDisplay& x, Window) { x.Kill(); },
       "tibolo: the display was lost: the game was saved and ended\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    VirtualDisplay x(1000, 1400);
    ASSERT_FALSE(x.name().empty()) << "Xvfb did not start";
    const std::string trace = dir.path() + "trace.txt", errors = dir.path() + "errors.txt";
    const pid_t host =
        Spawn({HostProgram(), "--window", "--writable", dir.path()}, x.name(), trace, -1, "x11", errors);
    ChildGuard guard{host};
    // The title screen, where a new player's settings are already pending.
    ASSERT_TRUE(waitFor([&] { return ReadFile(trace).find("screen UIHome") != std::string::npos; }, 60s))
        << c.what << ": " << ReadFile(trace);
    const Window window = x.FindWindow("Tibolo", 30s);
    ASSERT_NE(window, 0u) << c.what << ": no window came";
    c.loss(x, window);
    EXPECT_EQ(WaitExit(host, 30s), 3) << c.what;
    // Whatever else the terminal shows (no audio device here, say), one line of the host says why.
    const std::string shown = ReadFile(errors);
    EXPECT_NE(shown.find(c.line), std::string::npos) << c.what << ": " << shown;
    EXPECT_EQ(shown.find("tibolo: "), shown.rfind("tibolo: ")) << c.what << ": " << shown;
    EXPECT_NE(ReadFile(trace).find(" scene=LoadingScene warnings=0 errors=0\n"), std::string::npos)
        << c.what << ": " << ReadFile(trace);
    EXPECT_TRUE(fs::exists(dir.path() + "a.bin")) << c.what << ": the settings were not written";
  }
}

TEST_F(WindowRunTest, WithoutADisplayOrWithAScriptTheWindowIsRefusedAndNothingIsSaved) {
  TempDir dir;
  const std::string script = dir.write("wait.txt", "wait 1\n");
  const std::vector<std::vector<std::string>> refused = {
      {},  // no display
      {"--script", script},
      {"--frames", "60"},
      {"--realtime"},
  };
  for (const std::vector<std::string>& extra : refused) {
    std::vector<std::string> argv = {HostProgram(), "--window", "--writable", dir.path()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    EXPECT_EQ(WaitExit(Spawn(argv, "-", ""), 30s), 2) << (extra.empty() ? "no display" : extra.front());
  }
  // Left to itself, or told to, SDL would fall back to a driver that shows nothing.
  for (const char* driver : {"", "offscreen", "dummy"}) {
    const std::vector<std::string> argv = {HostProgram(), "--window", "--writable", dir.path()};
    EXPECT_EQ(WaitExit(Spawn(argv, "-", "", -1, driver), 30s), 2) << "driver \"" << driver << "\"";
  }
  EXPECT_FALSE(fs::exists(dir.path() + "b.bin"));
  EXPECT_FALSE(fs::exists(dir.path() + "a.bin"));
}
}  // namespace
