#pragma once
#include "app/boot/engine_backends.h"

namespace Boot {

// No window: scripted input (a script's or the bot's), nothing drawn (frames
// are kept for screenshots), sounds recorded. Frames run as fast as they can,
// except that while web transfers are in flight each first waits up to one
// frame's time for them, so replies come in the frames they would on a device
// rather than after however many frames a fast machine runs meanwhile.
class HeadlessBackends : public EngineBackends {
 public:
  std::unique_ptr<Engine::InputBackend> MakeInput() override;
  void Attach(Engine::World& world) override;
  void BeginFrame(Engine::World& world) override;
  void Inject(Engine::World& world, Engine::InputEvent event) override;
  std::string Describe() const override { return "headless"; }
};

}  // namespace Boot
