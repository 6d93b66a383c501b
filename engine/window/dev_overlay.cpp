/*
 * Draws the developer windows over a finished frame and decides which window events they keep from
 * the game. Log lines arrive through a sink at any time and wait in a short tail, while the tree,
 * the fields and the frame numbers are read afresh from the watched world on each visible draw. A
 * click in the tree sets the selection the inspector then shows. Texts are announced to the font
 * as they are met, and their new characters are added before a later frame begins.
 */
#include "engine/window/dev_overlay.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_backend.h"
#include "engine/scene/data_value_json.h"
#include "engine/window/overlay_font.h"

namespace Engine {
namespace {

constexpr size_t kLogLines = 200;

}  // namespace

DevOverlay::DevOverlay(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();
  font = std::make_unique<OverlayFont>();
  ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  // The sink holds this object's address and uses both the font and the tail, so the font must
  // exist before it is added, and it must be removed before either goes.
  logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
    font->Need(text);
    logTail.push_back("[" + std::string(LogLevelName(level)) + "] " + std::string(text));
    // One line in, at most one out: the 201st line pushes out the first, so the tail never holds
    // more than 200.
    if (logTail.size() > kLogLines) logTail.pop_front();
  });
}

DevOverlay::~DevOverlay() {
  // The log is cut off first, since a message during the shutdown would reach a font already
  // freed. The rest goes in reverse order of the setup, with ImGui's context last because the
  // backends still use it.
  Log::RemoveSink(logSink);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  font.reset();
  ImGui::DestroyContext();
}

void DevOverlay::Watch(World* w, RenderBackend* r) {
  world = w;
  renderer = r;
}

bool DevOverlay::Handle(const SDL_Event& event) {
  // ImGui sees the event even while the overlay is hidden, so its idea of the pointer and the held
  // keys is current when the overlay opens.
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!visible) return false;
  const ImGuiIO& io = ImGui::GetIO();
  const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
  const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
  return (pointer && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DevOverlay::Draw() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // The first call has no earlier count to measure from and leaves the time at 0. Measuring goes
  // on while hidden, so the first visible frame does not show the whole hidden time.
  if (lastCounter)
    frameMs = static_cast<float>(now - lastCounter) * 1000.0f / static_cast<float>(SDL_GetPerformanceFrequency());
  lastCounter = now;
  if (!visible || !world) return;
  // Characters met in the last frame's texts join the font before this one.
  font->Update();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({300, 420}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Objects")) {
    for (GameObject* root : world->AllRoots()) DrawTree(*root);
  }
  // ImGui wants End for every Begin, also when Begin returns false for a collapsed window; the
  // other windows here do the same.
  ImGui::End();
  DrawInspector();
  DrawFrameWindow();
  DrawLog();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawTree(GameObject& object) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.Children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  font->Need(object.name);
  if (!object.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
  // The object's address is the node's identity, so siblings of the same name open and close
  // separately. The name goes through "%s" so that a percent sign in it is not read as a format.
  const bool open = ImGui::TreeNodeEx(static_cast<void*>(&object), flags, "%s", object.name.c_str());
  if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
  // This asks about the item drawn last, so it must come before the children are drawn.
  if (ImGui::IsItemClicked()) selected = &object;
  if (open) {
    for (const auto& child : object.Children()) DrawTree(*child);
    ImGui::TreePop();
  }
}

void DevOverlay::DrawInspector() {
  ImGui::SetNextWindowPos({320, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({380, 420}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) {
    if (GameObject* object = selected.Get()) {
      ImGui::Text("%s  (tag %s, layer %d, %s)", object->name.c_str(), object->tag.c_str(), object->Layer(),
                  object->ActiveSelf() ? "active" : "inactive");
      for (const auto& component : object->Components()) {
        const ComponentType* type = ComponentRegistry::Of(*component);
        const char* name = type ? type->name.c_str() : "(unregistered)";
        // The header is drawn before the type is tested, so an unregistered component still
        // appears by its placeholder name, only without fields.
        if (!ImGui::CollapsingHeader(name, ImGuiTreeNodeFlags_DefaultOpen) || !type) continue;
        // The serialized fields, as the scenario runner dumps them.
        for (const FieldInfo* field : type->AllFields()) {
          std::string value;
          try {
            // Bytes that are not valid UTF-8 are replaced instead of throwing. Other failures are
            // shown in the value's place, so one bad field does not leave the frame half built.
            value = DataToJson(field->write(*component)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
          } catch (const std::exception& e) {
            value = std::string("(") + e.what() + ")";
          }
          font->Need(value);
          ImGui::TextWrapped("%s: %s", field->name.c_str(), value.c_str());
        }
      }
    } else {
      ImGui::TextUnformatted("Select an object in the tree.");
    }
  }
  ImGui::End();
}

void DevOverlay::DrawFrameWindow() {
  ImGui::SetNextWindowPos({710, 10}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::Text("frame %.2f ms (%.0f fps)", frameMs, frameMs > 0 ? 1000.0f / frameMs : 0.0f);
    ImGui::Text("frame %lld, time %.2f s, scale %.2f", static_cast<long long>(world->Clock().frameCount),
                world->Clock().time, world->Clock().timeScale);
    if (renderer) {
      const RenderStats s = renderer->LastStats();
      ImGui::Text("%d draw calls, %d meshes, %d UI elements, %dx%d", s.drawCalls, s.meshesDrawn, s.uiElementsDrawn,
                  s.width, s.height);
    }
  }
  ImGui::End();
}

void DevOverlay::DrawLog() {
  ImGui::SetNextWindowPos({10, 440}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({690, 220}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Log")) {
    for (const std::string& line : logTail) ImGui::TextUnformatted(line.c_str());
    // Follows new lines only when the view is already at the bottom; someone who has scrolled up
    // to read is left there.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  }
  ImGui::End();
}

}  // namespace Engine
