/*
 * Forwards each backend call to one page object, created on the "#canvas" element and owned here.
 */
#include "app/boot/web_backends.h"

#include "engine/core/world.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/screen.h"
#include "engine/web/web_page.h"

namespace Boot {

WebBackends::WebBackends() : page(std::make_unique<Engine::WebPage>("#canvas")) {}

// Defined here because the header only forward-declares WebPage, and unique_ptr needs the complete
// type to delete it.
WebBackends::~WebBackends() = default;

std::unique_ptr<Engine::InputBackend> WebBackends::MakeInput() { return page->MakeInputBackend(); }

void WebBackends::Attach(Engine::World& world) { page->Attach(world); }

void WebBackends::BeginFrame(Engine::World&) { page->PumpEvents(); }

// The page's input queue is scripted input the browser's events also fill.
void WebBackends::Inject(Engine::World& world, Engine::InputEvent event) {
  // When the world's input has no scripted backend, the event is dropped without a word.
  if (Engine::ScriptedInputBackend* input = world.Input().Scripted()) input->Queue(std::move(event));
}

std::string WebBackends::Describe() const {
  return "browser canvas " + std::to_string(Engine::Screen::Width()) + "x" + std::to_string(Engine::Screen::Height());
}

}  // namespace Boot
