#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/math/vector.h"

namespace Engine {

class GameObject;
class ScrollRect;

// Pointer input for the UI, after input was sampled each frame: a press finds
// the top-most raycast target under the pointer (highest canvas sorting order,
// then latest in hierarchy order), a release over the same handler clicks it,
// and a drag that started on a scroll view scrolls it. The focus is the
// selectable element (a button or a text input) the pointer last pressed; a
// press elsewhere clears it.
class UIEvents : public WorldSystem {
 public:
  // The system of the current world.
  static UIEvents& Current();

  // The top-most raycast target at a screen position, or null. Targets of no area (scaled to 0) are missed.
  GameObject* Raycast(Vector2 screenPosition) const;
  // Clicks an object the way a pointer press and release on it would: the focus
  // moves to it, and the nearest click handler from it upwards runs. False when
  // nothing handled the click (inactive, not interactable, no handler).
  bool Click(GameObject& object);
  // Clicks the object during the next frame's input step, as a scripted tap does.
  void QueueClick(GameObject& object);
  // The paths of the queued clicks the latest input step ran, in order: what a
  // recorded session replays.
  const std::vector<std::string>& QueuedClicksTaken() const { return clicksTaken; }

  // The object holding the UI focus, or null.
  GameObject* Focus() const { return focus.Get(); }
  void SetFocus(GameObject* object) { focus = object; }
  // True when the pointer's latest press landed on a raycast target: that
  // touch belongs to the UI, and world controls under it leave it alone.
  bool PressOnUI() const { return pressOnUI; }
  // The click handler under the pointer's press while the pointer stays down, or null.
  GameObject* Pressed() const { return pressed.Get(); }

  void AfterInput() override;

 private:
  Ref<GameObject> focus;
  std::vector<Ref<GameObject>> queuedClicks;
  std::vector<std::string> clicksTaken;
  Ref<GameObject> pressed;  // the click handler under the press
  Ref<ScrollRect> dragging;
  Vector2 pressPosition;
  Vector2 lastPosition;
  bool dragged = false;
  bool pressOnUI = false;
};

}  // namespace Engine
