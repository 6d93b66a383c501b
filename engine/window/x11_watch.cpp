#include "engine/window/x11_watch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>
#include <utility>

#include "engine/log/log.h"

namespace Engine {

struct X11Watch::State {
  Display* display = nullptr;
  ::Window window = 0;
  std::function<void()> onLost;
  bool gone = false;
  XErrorHandler previousError = nullptr;
  XIOErrorHandler previousIOError = nullptr;
};

namespace {

X11Watch::State* watched = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  // Requests about a window that is no longer there fail, also before its
  // destruction has been read from the queue: the window is gone.
  if (watched && (watched->gone || error->resourceid == watched->window)) {
    watched->gone = true;
    return 0;
  }
  if (watched && watched->previousError) return watched->previousError(display, error);
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  Log::Error(std::string("X error: ") + text);
  return 0;
}

int OnIOError(Display* display) {
  if (watched && watched->onLost) {
    watched->gone = true;
    watched->onLost();
  }
  // onLost ends the process; should it not, Xlib exits as it would have.
  return watched && watched->previousIOError ? watched->previousIOError(display) : 0;
}

}  // namespace

std::unique_ptr<X11Watch> X11Watch::Start(SDL_Window* window, std::function<void()> onLost) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto state = std::make_unique<State>();
  state->display = info.info.x11.display;
  state->window = info.info.x11.window;
  state->onLost = std::move(onLost);
  state->previousError = XSetErrorHandler(OnError);
  state->previousIOError = XSetIOErrorHandler(OnIOError);
  watched = state.get();
  // X events come through as system window events, the window's destruction among them.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return std::unique_ptr<X11Watch>(new X11Watch(std::move(state)));
}

X11Watch::X11Watch(std::unique_ptr<State> s) : state(std::move(s)) {}

// Stopped after SDL has let go of the window and the display: errors about a
// destroyed window may come until then.
X11Watch::~X11Watch() {
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  XSetIOErrorHandler(state->previousIOError);
  XSetErrorHandler(state->previousError);
  if (watched == state.get()) watched = nullptr;
}

bool X11Watch::SaysDestroyed(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify || x.xdestroywindow.window != state->window) return false;
  state->gone = true;
  return true;
}

bool X11Watch::WindowGone() const { return state->gone; }

void X11Watch::Drain() { XSync(state->display, False); }

}  // namespace Engine
