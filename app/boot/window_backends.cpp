#include "app/boot/window_backends.h"

#include <cstdlib>
#include <string>

#ifdef ZEMBRA_WINDOW
#include "engine/window/game_window.h"
#endif

namespace Boot {

#ifdef ZEMBRA_WINDOW

namespace {

// The display the window opens on: X11 or Wayland; empty when there is none.
std::string DisplayName() {
  // A variable set to an empty string counts as unset; with both set, DISPLAY is the one named.
  if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11) return x11;
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) return wayland;
  return "";
}

}  // namespace

WindowBackends::WindowBackends(int width, int height)
    : window(std::make_unique<Engine::GameWindow>(Engine::WindowOptions{width, height, "Eater"})),
      width(width),
      height(height) {}

WindowBackends::~WindowBackends() = default;

std::unique_ptr<Engine::InputBackend> WindowBackends::MakeInput() { return window->MakeInputBackend(); }
void WindowBackends::Attach(Engine::World& world) { window->Attach(world); }
void WindowBackends::BeginFrame(Engine::World& world) { window->PumpEvents(world); }
bool WindowBackends::CloseRequested() const { return window->CloseRequested(); }
void WindowBackends::Inject(Engine::World&, Engine::InputEvent event) { window->QueueInput(std::move(event)); }

std::string WindowBackends::Describe() const {
  // The size is the one asked for at construction, not read back from the window.
  return "window " + std::to_string(width) + "x" + std::to_string(height) + " on " + DisplayName();
}

bool WindowAvailable() { return true; }

std::unique_ptr<EngineBackends> OpenWindow(int width, int height, std::string& why) {
  // Checked first, so that without a display no window is tried and the reason stays short.
  if (DisplayName().empty()) {
    why = "no display";
    return nullptr;
  }
  try {
    return std::make_unique<WindowBackends>(width, height);
  } catch (const Engine::WindowError& e) {
    // Only WindowError becomes a reason; other exceptions pass on to the caller.
    why = e.what();
    return nullptr;
  }
}

#else

bool WindowAvailable() { return false; }

std::unique_ptr<EngineBackends> OpenWindow(int, int, std::string& why) {
  why =
      "this build has no window backend (it needs SDL2, SDL2_ttf, SDL2_mixer, libepoxy, fontconfig and Dear ImGui "
      "at build time)";
  return nullptr;
}

#endif

}  // namespace Boot
