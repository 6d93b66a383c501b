#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/ref.h"

typedef struct SDL_Window SDL_Window;
union SDL_Event;

namespace Engine {

class GameObject;
class OverlayFont;
class RenderBackend;
class World;

// The developer overlay (Dear ImGui), shown over the game with F1: the loaded
// scenes' object tree, the selected object's serialized fields, the frame
// time and the tail of the log, in a font that has the Chinese texts' characters.
// It draws on the window only, never into screenshots, and the game knows
// nothing of it.
class DevOverlay {
 public:
  DevOverlay(SDL_Window* window, void* glContext);
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  // True when the overlay takes the event (it is shown and the pointer or keys are on it).
  bool Handle(const SDL_Event& event);
  void Toggle() { visible = !visible; }
  bool Visible() const { return visible; }
  void Watch(World* world, RenderBackend* renderer);
  // Draws on the window's frame buffer, after the game's frame.
  void Draw();

 private:
  void DrawTree(GameObject& object);
  void DrawInspector();
  void DrawFrameWindow();
  void DrawLog();

  std::unique_ptr<OverlayFont> font;
  World* world = nullptr;
  RenderBackend* renderer = nullptr;
  bool visible = false;
  Ref<GameObject> selected;
  int logSink = -1;
  std::deque<std::string> logTail;
  std::uint64_t lastCounter = 0;
  float frameMs = 0;
};

}  // namespace Engine
