// Kept apart from the tests: Xlib's macros (None, Bool, Status) clash with GoogleTest.
#include "tests/window/outside_client.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace Testing {
namespace {

// Runs `act` on the window over a second X connection, so the server sees the request come from
// another client.
template <class F>
bool FromOutside(SDL_Window* window, F act) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of the struct, so it must be set before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* other = XOpenDisplay(nullptr);
  if (!other) return false;
  act(other, info.info.x11.window);
  // Waits until the server has handled the request; False keeps queued events.
  XSync(other, False);
  XCloseDisplay(other);
  return true;
}

}  // namespace

bool KillClientOf(SDL_Window* window) {
  return FromOutside(window, [](Display* d, ::Window w) { XKillClient(d, w); });
}

bool DestroyFromOutside(SDL_Window* window) {
  return FromOutside(window, [](Display* d, ::Window w) { XDestroyWindow(d, w); });
}

}  // namespace Testing
