#pragma once
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/rect.h"

namespace Engine {
class Component;
class Canvas;
class CanvasGroup;
}  // namespace Engine

namespace ZembraFramework::Utility {

// Sizing, transparency and sorting of UI elements. An element is any component
// on the element's object; its rectangle is added if it has none.
class UGUI {
 public:
  UGUI() = delete;

  static float GetWidth(const Engine::Component& _UI);
  static float GetHeight(const Engine::Component& _UI);
  // (x, y, width, height) of the element's rectangle.
  static Engine::Rect GetSize(const Engine::Component& _UI);
  // Set one component of the size delta, keeping the other, or both.
  static void SetWidth(Engine::Component& _UI, float _width);
  static void SetHeight(Engine::Component& _UI, float _height);
  static void SetSize(Engine::Component& _UI, Engine::Vector2 _size);
  // The element's transparency group (added when missing) with its alpha set.
  static Engine::CanvasGroup& SetAlpha(Engine::Component& _UI, float alpha);
  // The element's canvas (added when missing), sorting on its own at that order.
  static Engine::Canvas& SetOrder(Engine::Component& _UI, int _order);
  // True when the UI holds no focus object.
  static bool IsTouchNotOnUI();
  // A colour from 0..255 components.
  static Engine::Color NewColor(int r, int g, int b, int a);
};

}  // namespace ZembraFramework::Utility
