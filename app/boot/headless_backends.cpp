#include "app/boot/headless_backends.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/net/web_requests.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/render_system.h"

namespace Boot {

std::unique_ptr<Engine::InputBackend> HeadlessBackends::MakeInput() {
  return std::make_unique<Engine::ScriptedInputBackend>();
}

void HeadlessBackends::Attach(Engine::World& world) {
  world.System<Engine::RenderSystem>().SetBackend(std::make_unique<Engine::HeadlessRenderBackend>());
}

void HeadlessBackends::BeginFrame(Engine::World& world) {
  const int frameMs = static_cast<int>(std::ceil(world.Settings().frameDelta * 1000.0f));
  world.System<Engine::WebRequests>().WaitForActivity(frameMs);
}

void HeadlessBackends::Inject(Engine::World& world, Engine::InputEvent event) {
  Engine::ScriptedInputBackend* scripted = world.Input().Scripted();
  if (!scripted) throw std::logic_error("a headless world without scripted input");
  scripted->Queue(std::move(event));
}

}  // namespace Boot
