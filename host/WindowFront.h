// The desktop front of the host: a window over SDL that shows every frame the renderer draws, at the
// frame interval in real time, with the left mouse button as the touch. Minimising the window sends
// the app to the background and restoring it brings it back; closing it ends the run.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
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

 private:
  /// Handles one window event; false when the window was closed.
  bool Handle(const SDL_Event& event, AppBackground* background, MouseTouch* mouse);
  /// Draws the running scene and puts it on the window; a failed drawing keeps the last picture.
  void Show();

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  engine::FramePicture picture;
};
