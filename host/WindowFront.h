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
struct SDL_Surface;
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
  /// While minimised, the app is in the background and no frame runs. Returns "" after a close, or
  /// what ended the run from outside ("the display was lost", see WindowWatch), which the caller
  /// then ends as it ends a close.
  std::string Run(GameApplication* app, HostTrace* trace);

  /// Draws the running scene (and the ad panel over it) where it changed and puts the changed boxes
  /// on the window; a failed drawing keeps the last picture.
  void Show();
  /// Share of the frame's pixels the last Show put on the window (0 to 1).
  double ShownShare() const { return shownShare; }

 private:
  /// Where the frame sits in the window: its scale and its top left corner, in window pixels.
  struct Placement {
    double scale = 1.0;
    int left = 0;
    int top = 0;
  };
  /// Handles one window event; false when the window was closed or lost.
  bool Handle(const SDL_Event& event, AppBackground* background, MouseTouch* mouse);
  /// A window point as a frame pixel.
  engine::Vec2 FramePoint(int x, int y) const;
  /// Seconds of real time since the window opened.
  double Now() const;

  /// Puts the boxes of the frame on the window as it is placed there, and shows them.
  void Put(SDL_Surface* surface, const std::vector<engine::PixelBox>& boxes);

  SDL_Window* window = nullptr;
  /// The picture on the window, drawn where it changed frame after frame; what it holds.
  engine::FramePicture drawn;
  engine::FrameHistory history;
  /// The boxes repainted by the last drawing.
  std::vector<engine::PixelBox> changed;
  /// Whether the ad panel is drawn over the picture, which then no longer holds the frame alone.
  bool adDrawn = false;
  double shownShare = 0.0;
  /// The frame's size when it was last placed on the window.
  int placedWidth = 0;
  int placedHeight = 0;
  /// The window's size when the frame was last put on it whole.
  int windowWidth = 0;
  int windowHeight = 0;
  Placement placement;
  WindowPhone phone;
  unsigned long long opened = 0;
};
