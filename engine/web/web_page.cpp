#include "engine/web/web_page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen.h"
#include "engine/web/canvas_text_raster.h"
#include "engine/web/persistent_folder.h"
#include "engine/web/web_audio_backend.h"
#include "engine/web/web_input_backend.h"
#include "engine/window/gl_render_backend.h"
#include "engine/window/text_renderer.h"

// clang-format off
EM_JS(int, zembra_page_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

namespace Engine {
namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  static_cast<WebPage*>(data)->SetHidden(e->hidden);
  return EM_FALSE;
}

// The GL backend, except while drawing is held: frames stepped inside one call
// from the page's script cannot reach the screen (the browser shows the canvas
// only once the call returns), so only the next frame after them is drawn.
class PageRenderBackend : public RenderBackend {
 public:
  PageRenderBackend(std::unique_ptr<GlRenderBackend> gl, const bool& held) : gl(std::move(gl)), held(held) {}
  void Render(World& world) override {
    if (!held) gl->Render(world);
  }
  Texture2D ReadFrame() override { return gl->ReadFrame(); }
  RenderStats LastStats() const override { return gl->LastStats(); }

 private:
  std::unique_ptr<GlRenderBackend> gl;
  const bool& held;
};

const char* OnUnload(int, const void*, void*) {
  PersistentFolder::Flush();
  return nullptr;
}

}  // namespace

WebPage::WebPage(std::string selector) : canvas(std::move(selector)) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  // Frames are drawn off-screen and copied in; a copy may not land in a multisampled target.
  attributes.antialias = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context = emscripten_webgl_create_context(canvas.c_str(), &attributes);
  if (context <= 0) throw WebPageError("this browser gives no WebGL 2 context");
  emscripten_webgl_make_context_current(context);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  emscripten_set_beforeunload_callback(nullptr, OnUnload);
  UpdateScreenSize();
}

WebPage::~WebPage() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_beforeunload_callback(nullptr, nullptr);
  if (context > 0) emscripten_webgl_destroy_context(context);
}

std::unique_ptr<InputBackend> WebPage::MakeInputBackend() { return std::make_unique<WebInputBackend>(canvas); }

void WebPage::Attach(World& w) {
  world = &w;
  auto text = std::make_unique<TextRenderer>(MakeCanvasTextRaster());
  // The browser shows the canvas once the frame's callback returns; nothing to swap.
  w.System<RenderSystem>().SetBackend(
      std::make_unique<PageRenderBackend>(std::make_unique<GlRenderBackend>(std::move(text), nullptr), drawingHeld));
  w.System<AudioSystem>().SetBackend(std::make_unique<WebAudioBackend>());
  UpdateScreenSize();
}

void WebPage::PumpEvents() {
  UpdateScreenSize();
  // The browser's word on the connection, taken when it changes (a script may set its own meanwhile).
  const int nowOnline = zembra_page_online();
  if (nowOnline != online) {
    online = nowOnline;
    Device::Facts().internetReachability =
        online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }
}

void WebPage::UpdateScreenSize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(canvas.c_str(), &cssW, &cssH);
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  int currentW = 0, currentH = 0;
  emscripten_get_canvas_element_size(canvas.c_str(), &currentW, &currentH);
  if (currentW != w || currentH != h) emscripten_set_canvas_element_size(canvas.c_str(), w, h);
  if (Screen::Width() != w || Screen::Height() != h) Screen::SetSize(w, h);
}

void WebPage::SetHidden(bool value) {
  if (hidden == value) return;
  hidden = value;
  // Stored now: a hidden page may be closed without another frame.
  if (hidden) PersistentFolder::Flush();
  if (world) world->SetPaused(hidden);
}

}  // namespace Engine
