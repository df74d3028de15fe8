#include "WindowFront.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "AppBackground.h"
#include "HostTrace.h"
#include "MouseTouch.h"
#include "WindowFit.h"
#include "WindowWatch.h"
#include "engine/core/Director.h"

namespace {
bool Failed(std::string* error, const std::string& what) {
  *error = what + ": " + SDL_GetError();
  return false;
}

bool IsLeftButton(const SDL_MouseButtonEvent& button) { return button.button == SDL_BUTTON_LEFT; }

}  // namespace

WindowFront::~WindowFront() {
  // On a display that went away the window went with it, and SDL would wait for its unmapping
  // forever.
  if (window && WindowWatch::Lost() != WindowWatch::kDisplayLost) SDL_DestroyWindow(window);
  // SDL itself stays up until the process ends, right after: shutting it down unloads the X and
  // D-Bus libraries it opened, and what they still hold would then show as leaks of unknown origin.
  // The display connection closes with the process.
}

bool WindowFront::Open(const std::string& title, float frameWidth, float frameHeight, std::string* error) {
  // The window's surface is the display's own image (shared memory with an X server), not a
  // texture of a GL renderer, which a desktop without a GPU would emulate at a far higher cost.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  // The frame goes on the window's own surface, row bands at a time: no renderer, no texture.
  if (!SDL_GetWindowSurface(window)) return Failed(error, "cannot draw into the window");
  WindowWatch::Install(window);
  opened = SDL_GetPerformanceCounter();
  return true;
}

double WindowFront::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - opened) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string WindowFront::Run(GameApplication* app, HostTrace* trace) {
  engine::Director* director = engine::Director::getInstance();
  MouseTouch mouse(director->getTouchDispatcher());
  AppBackground background(app);
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto period = static_cast<uint64_t>(director->getAnimationInterval() * ticksPerSecond);
  uint64_t due = SDL_GetPerformanceCounter();
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (!Handle(event, &background, &mouse)) return WindowWatch::Lost();
    if (!WindowWatch::Lost().empty()) return WindowWatch::Lost();
    if (!director->isAnimating()) {
      // In the background nothing runs: wait for the window to come back.
      if (SDL_WaitEventTimeout(&event, 100) && !Handle(event, &background, &mouse)) return WindowWatch::Lost();
      due = SDL_GetPerformanceCounter();
      continue;
    }
    director->mainLoopStep();
    trace->Poll();
    phone.Poll(Now());
    // The ad covers the game: a finger held on the game lets go.
    if (phone.IsAdShowing()) mouse.Cancel();
    Show();
    due += period;
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now < due)
      SDL_Delay(static_cast<uint32_t>(static_cast<double>(due - now) * 1000.0 / ticksPerSecond));
    else if (now - due > 4 * period)
      due = now;  // Far behind (the machine stalled): go on from now instead of racing to catch up.
  }
}

engine::Vec2 WindowFront::FramePoint(int x, int y) const {
  return {static_cast<float>((x - placement.left) / placement.scale),
          static_cast<float>((y - placement.top) / placement.scale)};
}

bool WindowFront::Handle(const SDL_Event& event, AppBackground* background, MouseTouch* mouse) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_SYSWMEVENT:
      WindowWatch::Note(*event.syswm.msg);
      return WindowWatch::Lost().empty();
    case SDL_MOUSEBUTTONDOWN:
      if (!IsLeftButton(event.button)) break;
      if (phone.IsAdShowing())
        phone.Click(FramePoint(event.button.x, event.button.y));
      else
        mouse->Press(FramePoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      mouse->Move(FramePoint(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (IsLeftButton(event.button)) mouse->Release(FramePoint(event.button.x, event.button.y));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        background->Enter([mouse] { mouse->Cancel(); });
      } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
        background->Leave();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        mouse->Cancel();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        windowWidth = 0;  // What the window showed is gone: the next frame goes on whole.
      }
      break;
    default:
      break;
  }
  return true;
}

void WindowFront::Show() {
  // The panel covered the last picture: this one is drawn whole.
  if (adDrawn) history.forget();
  if (!engine::Renderer::drawChanged(&drawn, &history, &changed)) return;
  const engine::PixelBox whole{0, 0, drawn.width, drawn.height};
  adDrawn = phone.Draw(&drawn, Now());
  if (adDrawn) changed.assign(1, whole);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  shownShare = 0.0;
  if (!surface) return;
  if (surface->w != windowWidth || surface->h != windowHeight || placedWidth != drawn.width ||
      placedHeight != drawn.height) {
    // A new window size (or the first frame): the frame is placed anew, the window cleared around it.
    windowWidth = surface->w;
    windowHeight = surface->h;
    placedWidth = drawn.width;
    placedHeight = drawn.height;
    placement.scale = std::min(static_cast<double>(windowWidth) / drawn.width,
                               static_cast<double>(windowHeight) / drawn.height);
    placement.left = static_cast<int>(std::lround((windowWidth - drawn.width * placement.scale) / 2.0));
    placement.top = static_cast<int>(std::lround((windowHeight - drawn.height * placement.scale) / 2.0));
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    changed.assign(1, whole);
  }
  if (changed.empty()) return;
  Put(surface, changed);
  int64_t pixels = 0;
  for (const engine::PixelBox& box : changed) pixels += box.area();
  shownShare = static_cast<double>(pixels) / static_cast<double>(whole.area());
}

void WindowFront::Put(SDL_Surface* surface, const std::vector<engine::PixelBox>& boxes) {
  std::vector<SDL_Rect> rects;
  for (const engine::PixelBox& box : boxes)
    rects.push_back(SDL_Rect{placement.left + box.x1, placement.top + box.y1, box.x2 - box.x1, box.y2 - box.y1});
  if (placement.scale == 1.0 && surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface)) {
    // The usual frame: the boxes' rows go straight onto the window's pixels.
    auto* to = static_cast<unsigned char*>(surface->pixels);
    const size_t rowPixels = static_cast<size_t>(drawn.stride) / sizeof(uint32_t);
    for (const engine::PixelBox& box : boxes)
      for (int y = box.y1; y < box.y2; ++y)
        std::memcpy(to + static_cast<size_t>(placement.top + y) * static_cast<size_t>(surface->pitch) +
                        static_cast<size_t>(placement.left + box.x1) * sizeof(uint32_t),
                    &drawn.pixels[rowPixels * static_cast<size_t>(y) + static_cast<size_t>(box.x1)],
                    static_cast<size_t>(box.x2 - box.x1) * sizeof(uint32_t));
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    return;
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(drawn.pixels.data(), drawn.width, drawn.height, 32,
                                                          drawn.stride, SDL_PIXELFORMAT_RGB888);
  if (!frame) return;
  if (placement.scale == 1.0) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      SDL_Rect from{boxes[i].x1, boxes[i].y1, rects[i].w, rects[i].h};
      SDL_BlitSurface(frame, &from, surface, &rects[i]);
    }
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
  } else {
    // A window of another size shows the whole frame scaled.
    SDL_Rect to{placement.left, placement.top, static_cast<int>(std::lround(drawn.width * placement.scale)),
                static_cast<int>(std::lround(drawn.height * placement.scale))};
    SDL_BlitScaled(frame, nullptr, surface, &to);
    SDL_UpdateWindowSurface(window);
  }
  SDL_FreeSurface(frame);
}
