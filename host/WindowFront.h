// The desktop front of the host: a window over SDL that shows every frame the renderer draws, at the
// frame interval in real time, with the left mouse button as the touch. Minimising the window sends
// the app to the background and restoring it brings it back; closing it ends the run. The phone's
// answers the player waits for (a video ad, a Facebook sign-in) come from WindowPhone.
#pragma once

#include <string>
#include <vector>

#include "WindowPhone.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
union SDL_Event;
class AppBackground;
class GameApplication;
class HostTrace;
class MouseTouch;

class WindowFront {
 public:
  WindowFront() = default;
  WindowFront(const WindowFront&) = delete;
  WindowFront& operator=(const WindowFront&) = delete;
  /// Closes the window.
  ~WindowFront();

  /// Opens a window named `title` for a frame of `frameWidth` x `frameHeight` pixels, scaled down to
  /// fit the desktop, and returns true. Without a display (or when SDL cannot make the window) it
  /// fills `error` with the cause and returns false, with nothing left open.
  bool Open(const std::string& title, float frameWidth, float frameHeight, std::string* error);

  /// Runs the launched app until the window is closed (or the process is asked to stop): one frame of
  /// the frame interval each time the interval has passed in real time, then the picture of it.
  /// While minimised, the app is in the background and no frame runs.
  void Run(GameApplication* app, HostTrace* trace);

  /// Draws the running scene (and the ad panel over it) and puts on the window the rows that differ
  /// from the picture shown before; a failed drawing keeps the last picture.
  void Show();

 private:
  /// Where the frame sits in the window: its scale and its top left corner, in window pixels.
  struct Placement {
    double scale = 1.0;
    int left = 0;
    int top = 0;
  };
  /// Handles one window event; false when the window was closed.
  bool Handle(const SDL_Event& event, AppBackground* background, MouseTouch* mouse);
  /// A window point as a frame pixel.
  engine::Vec2 FramePoint(int x, int y) const;
  /// Seconds of real time since the window opened.
  double Now() const;

  SDL_Window* window = nullptr;
  /// The picture drawn last and the one on the window; swapped after each frame shown.
  engine::FramePicture drawn;
  engine::FramePicture shown;
  /// The window's size when the frame was last put on it whole.
  int windowWidth = 0;
  int windowHeight = 0;
  Placement placement;
  WindowPhone phone;
  unsigned long long opened = 0;
};
