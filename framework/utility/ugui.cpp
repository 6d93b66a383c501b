/*
 * Reads and changes the size, transparency and sorting of a UI element through any component on
 * its object. The size functions reach the rectangle through RectOf; the getters read the computed
 * rectangle, whereas the setters write its size delta. SetAlpha and SetOrder find or add the
 * component they need and return it for further changes.
 */
#include "framework/utility/ugui.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace ZembraFramework::Utility {
namespace {
Engine::RectTransform& RectOf(const Engine::Component& c) { return Engine::RectTransform::Of(c.GetGameObject()); }
}  // namespace

float UGUI::GetWidth(const Engine::Component& _UI) { return RectOf(_UI).Width(); }
float UGUI::GetHeight(const Engine::Component& _UI) { return RectOf(_UI).Height(); }
Engine::Rect UGUI::GetSize(const Engine::Component& _UI) { return RectOf(_UI).GetRect(); }

void UGUI::SetWidth(Engine::Component& _UI, float _width) {
  Engine::RectTransform& rt = RectOf(_UI);
  // The size delta is set as a pair, so the current height is read back and passed along
  // unchanged.
  rt.SetSizeDelta({_width, rt.sizeDelta.y});
}
void UGUI::SetHeight(Engine::Component& _UI, float _height) {
  Engine::RectTransform& rt = RectOf(_UI);
  rt.SetSizeDelta({rt.sizeDelta.x, _height});
}
void UGUI::SetSize(Engine::Component& _UI, Engine::Vector2 _size) { RectOf(_UI).SetSizeDelta(_size); }

Engine::CanvasGroup& UGUI::SetAlpha(Engine::Component& _UI, float alpha) {
  Engine::GameObject& o = _UI.GetGameObject();
  auto* group = o.GetComponent<Engine::CanvasGroup>();
  // Adds a group only when none exists, so repeated calls reuse the same one and touch nothing but
  // its alpha.
  if (!group) group = o.AddComponent<Engine::CanvasGroup>();
  group->alpha = alpha;
  return *group;
}

Engine::Canvas& UGUI::SetOrder(Engine::Component& _UI, int _order) {
  Engine::GameObject& o = _UI.GetGameObject();
  auto* canvas = o.GetComponent<Engine::Canvas>();
  if (!canvas) canvas = o.AddComponent<Engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = _order;
  return *canvas;
}

bool UGUI::IsTouchNotOnUI() { return Engine::UIEvents::Current().Focus() == nullptr; }

// Divides by 255, so 255 becomes 1.0 and 51 becomes 0.2. Nothing is clamped here: 510 is passed on
// as 2.0.
Engine::Color UGUI::NewColor(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

}  // namespace ZembraFramework::Utility
