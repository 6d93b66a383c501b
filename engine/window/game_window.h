#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/input/input_backend.h"

typedef struct SDL_Window SDL_Window;
union SDL_Event;

namespace Engine {

class DevOverlay;
class GlRenderBackend;
class SdlAudioBackend;
class World;
class X11Watch;
struct WindowInputQueue;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Eater";
};

// The window could not open: no display, or no OpenGL 3.3.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The desktop window the game is played in: an SDL2 window with an OpenGL 3.3
// core context. It hands the world its input, picture and sound backends, and
// once per frame turns the window's events into the world's: input, the
// screen size, pause on losing focus, and a request to close (also when the
// window is destroyed from outside). F1 shows the developer overlay. Should
// the display connection be lost, the attached world quits through its quit
// hooks and the process ends with status 0, as after a normal close.
class GameWindow {
 public:
  explicit GameWindow(const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // For WorldSettings: the input the event pump feeds.
  std::unique_ptr<InputBackend> MakeInputBackend();
  // Input made by a program (a bot playing in the window), queued behind the window's own events.
  void QueueInput(InputEvent event);
  // Gives the world this window's render backend and, when a device opens, its sound.
  void Attach(World& world);
  // Handles what happened since the last call; before each frame.
  void PumpEvents(World& world);
  bool CloseRequested() const { return closeRequested; }
  bool OverlayVisible() const;

  // Resizes the window (and so the screen); the change reaches the world at the next pump.
  void Resize(int width, int height);
  SDL_Window* Handle() const { return window; }
  GlRenderBackend* Renderer() const { return renderer; }
  SdlAudioBackend* Audio() const { return audio; }

 private:
  void Handle(World& world, const SDL_Event& event);
  void UpdateScreenSize();
  void SetFocused(World& world, bool focused);
  [[noreturn]] void ConnectionLost();

  SDL_Window* window = nullptr;
  void* context = nullptr;
  std::shared_ptr<WindowInputQueue> input;
  std::unique_ptr<DevOverlay> overlay;
  std::unique_ptr<X11Watch> x11;
  World* attached = nullptr;
  GlRenderBackend* renderer = nullptr;  // owned by the world's render system
  SdlAudioBackend* audio = nullptr;     // owned by the world's audio system
  bool closeRequested = false;
  bool focused = true;
  bool pointerDown = false;
  long long touchFinger = -1;
};

}  // namespace Engine
