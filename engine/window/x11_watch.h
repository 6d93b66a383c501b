#pragma once
#include <functional>
#include <memory>

typedef struct SDL_Window SDL_Window;
union SDL_Event;

namespace Engine {

// Watches the X11 connection under an SDL window, so that closing the window
// from outside ends the game as a normal close does instead of Xlib's exit on
// an error: the window destroyed by another client (a window manager) shows as
// a system window event, and errors about it are ignored from then on; the
// connection lost (the client killed, the X server gone) calls onLost, which
// must end the process. One watch at a time: Xlib's handlers are global. Stop
// it after the window and SDL's video are gone.
class X11Watch {
 public:
  // None when the window is not shown through X11.
  static std::unique_ptr<X11Watch> Start(SDL_Window* window, std::function<void()> onLost);
  ~X11Watch();
  X11Watch(const X11Watch&) = delete;
  X11Watch& operator=(const X11Watch&) = delete;

  // Whether an SDL system window event says that the window was destroyed.
  bool SaysDestroyed(const SDL_Event& event);
  // The window was destroyed: its destruction was seen, or a request about it failed.
  bool WindowGone() const;
  // Waits until the X server has answered every request so far, so their
  // errors reach this watch: before SDL lets go of the display, which puts
  // Xlib's own (exiting) handler back first.
  void Drain();

  struct State;

 private:
  explicit X11Watch(std::unique_ptr<State> state);
  std::unique_ptr<State> state;
};

}  // namespace Engine
