#pragma once
#include <memory>

#include "app/boot/engine_backends.h"

namespace Engine {
class WebPage;
}

namespace Boot {

// The browser build's page: its canvas draws through WebGL 2, its pointer,
// touch and key events are the input, Web Audio plays the sound, and a hidden
// page pauses the game.
class WebBackends : public EngineBackends {
 public:
  // Takes the page's canvas; throws Engine::WebPageError when it gives no WebGL 2.
  WebBackends();
  ~WebBackends() override;

  std::unique_ptr<Engine::InputBackend> MakeInput() override;
  void Attach(Engine::World& world) override;
  void BeginFrame(Engine::World& world) override;
  void Inject(Engine::World& world, Engine::InputEvent event) override;
  std::string Describe() const override;

  Engine::WebPage& Page() { return *page; }

 private:
  std::unique_ptr<Engine::WebPage> page;
};

}  // namespace Boot
