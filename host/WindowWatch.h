// What can end a window run from outside the game: the window destroyed by another program (a
// window manager's kill, `xdotool windowclose`) or the X display going away. Xlib's own handlers end
// the process at once on either, without the saves; these note it instead, so the run ends as a
// close does.
#pragma once

#include <string>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace WindowWatch {

/// Watches the X display and window under `window`: an X error about the window marks it lost, and
/// so does its destruction as `Note` hears it; a broken connection marks the display lost and leaves
/// every later Xlib call doing nothing. Asks SDL for the X events `Note` reads. Does nothing for a
/// window that is not on X.
void Install(SDL_Window* window);

/// Reads one of SDL's window-system events: the destruction of the watched window marks it lost.
void Note(const SDL_SysWMmsg& message);

inline constexpr const char* kDisplayLost = "the display was lost";
inline constexpr const char* kWindowLost = "the window was destroyed from outside";

/// Empty while the window and its display are there; otherwise what was lost: kDisplayLost or
/// kWindowLost.
std::string Lost();

}  // namespace WindowWatch
