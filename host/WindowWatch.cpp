#include "WindowWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <atomic>

namespace {
// The handlers are plain functions Xlib calls, on whichever thread made the call that failed.
std::atomic<unsigned long> watched{0};
std::atomic<bool> windowLost{false};
std::atomic<bool> displayLost{false};
XErrorHandler previous = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  if (watched != 0 && error->resourceid == watched) {
    windowLost = true;
    return 0;
  }
  return previous ? previous(display, error) : 0;
}

/// Xlib's default would print and end the process; the message is the host's to give.
int OnBrokenConnection(Display*) { return 0; }

/// Returning lets Xlib mark the connection dead and go on, each later call doing nothing.
void OnBrokenConnectionExit(Display*, void*) { displayLost = true; }
}  // namespace

namespace WindowWatch {

void Install(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  previous = XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnBrokenConnection);
  XSetIOErrorExitHandler(info.info.x11.display, OnBrokenConnectionExit, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void Note(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify && watched != 0 && event.xdestroywindow.window == watched) windowLost = true;
}

std::string Lost() {
  if (displayLost) return kDisplayLost;
  if (windowLost) return kWindowLost;
  return "";
}

}  // namespace WindowWatch
