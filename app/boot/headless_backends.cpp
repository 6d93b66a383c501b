#include "app/boot/headless_backends.h"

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

namespace {
// Longer than any request's own time-out: only a transfer that hangs past its
// own time-out meets it, and it then fails as timed out.
constexpr int kSettleBoundMs = 60'000;
}  // namespace

void HeadlessBackends::BeginFrame(Engine::World& world) { world.System<Engine::WebRequests>().Settle(kSettleBoundMs); }

void HeadlessBackends::Inject(Engine::World& world, Engine::InputEvent event) {
  Engine::ScriptedInputBackend* scripted = world.Input().Scripted();
  if (!scripted) throw std::logic_error("a headless world without scripted input");
  scripted->Queue(std::move(event));
}

}  // namespace Boot
