#pragma once
#include <memory>

#include "app/boot/engine_backends.h"

namespace Engine {
class GameWindow;
}

namespace Boot {

// A desktop window: its events are the input, OpenGL draws, SDL plays the sound.
class WindowBackends : public EngineBackends {
 public:
  // Opens the window; throws Engine::WindowError when it cannot (no display, no OpenGL 3.3).
  WindowBackends(int width, int height);
  ~WindowBackends() override;

  std::unique_ptr<Engine::InputBackend> MakeInput() override;
  void Attach(Engine::World& world) override;
  void BeginFrame(Engine::World& world) override;
  bool CloseRequested() const override;
  void Inject(Engine::World& world, Engine::InputEvent event) override;
  std::string Describe() const override;

 private:
  std::unique_ptr<Engine::GameWindow> window;
  int width;
  int height;
};

// Whether this build has the window backend.
bool WindowAvailable();
// The window backends, or null with the reason in `why` (no display, no window in this build, ...).
std::unique_ptr<EngineBackends> OpenWindow(int width, int height, std::string& why);

}  // namespace Boot
