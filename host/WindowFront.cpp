#include "WindowFront.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "AppBackground.h"
#include "HostTrace.h"
#include "MouseTouch.h"
#include "WindowFit.h"
#include "engine/core/Director.h"

namespace {
bool Failed(std::string* error, const std::string& what) {
  *error = what + ": " + SDL_GetError();
  return false;
}

bool IsLeftButton(const SDL_MouseButtonEvent& button) { return button.button == SDL_BUTTON_LEFT; }

/// Mouse points arrive in frame pixels: the renderer's logical size is the frame.
engine::Vec2 ViewPoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
}  // namespace

WindowFront::~WindowFront() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  // SDL itself stays up until the process ends, right after: shutting it down unloads the X and
  // D-Bus libraries it opened, and what they still hold would then show as leaks of unknown origin.
  // The display connection closes with the process.
}

bool WindowFront::Open(const std::string& title, float frameWidth, float frameHeight, std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Failed(error, "cannot open a window");
  // Without a desktop SDL falls back to drivers that show nothing (offscreen, dummy).
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name != "x11" && name != "wayland") {
    *error = "cannot open a window: no x11 or wayland display (SDL video driver \"" + name + "\")";
    return false;
  }
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) area = SDL_Rect{};
  const WindowFit fit = FitWindow(frameWidth, frameHeight, area.w, area.h);
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fit.width, fit.height,
                            SDL_WINDOW_RESIZABLE);
  if (!window) return Failed(error, "cannot open a window");
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return Failed(error, "cannot draw into the window");
  const int width = static_cast<int>(std::ceil(frameWidth));
  const int height = static_cast<int>(std::ceil(frameHeight));
  // The frame keeps its shape in a window of any size, and mouse points come in frame pixels.
  SDL_RenderSetLogicalSize(renderer, width, height);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) return Failed(error, "cannot draw into the window");
  return true;
}

void WindowFront::Run(GameApplication* app, HostTrace* trace) {
  engine::Director* director = engine::Director::getInstance();
  MouseTouch mouse(director->getTouchDispatcher());
  AppBackground background(app);
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto period = static_cast<uint64_t>(director->getAnimationInterval() * ticksPerSecond);
  uint64_t due = SDL_GetPerformanceCounter();
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (!Handle(event, &background, &mouse)) return;
    if (!director->isAnimating()) {
      // In the background nothing runs: wait for the window to come back.
      if (SDL_WaitEventTimeout(&event, 100) && !Handle(event, &background, &mouse)) return;
      due = SDL_GetPerformanceCounter();
      continue;
    }
    director->mainLoopStep();
    trace->Poll();
    Show();
    due += period;
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now < due)
      SDL_Delay(static_cast<uint32_t>(static_cast<double>(due - now) * 1000.0 / ticksPerSecond));
    else if (now - due > 4 * period)
      due = now;  // Far behind (the machine stalled): go on from now instead of racing to catch up.
  }
}

bool WindowFront::Handle(const SDL_Event& event, AppBackground* background, MouseTouch* mouse) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (IsLeftButton(event.button)) mouse->Press(ViewPoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      mouse->Move(ViewPoint(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (IsLeftButton(event.button)) mouse->Release(ViewPoint(event.button.x, event.button.y));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        background->Enter([mouse] { mouse->Cancel(); });
      } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
        background->Leave();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        mouse->Cancel();
      }
      break;
    default:
      break;
  }
  return true;
}

void WindowFront::Show() {
  if (engine::Renderer::draw(&picture))
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.stride);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}
