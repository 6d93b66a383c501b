#pragma once
#include "app/boot/engine_backends.h"

namespace Boot {

// No window: scripted input (a script's or the bot's), nothing drawn (frames
// are kept for screenshots), sounds recorded. Frames run as fast as they can,
// except that each first waits for the web transfers in flight to finish, so
// a reply comes in the frame after its request however busy the machine is
// and the same seed plays the same game.
class HeadlessBackends : public EngineBackends {
 public:
  std::unique_ptr<Engine::InputBackend> MakeInput() override;
  void Attach(Engine::World& world) override;
  void BeginFrame(Engine::World& world) override;
  void Inject(Engine::World& world, Engine::InputEvent event) override;
  std::string Describe() const override { return "headless"; }
};

}  // namespace Boot
