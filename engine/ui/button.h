#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {

class GameObject;
struct Sprite;

// A click target named in scene data: {"object": path, "component": type,
// "operation": name, "argument": int}, an operation registered with the
// component type; the argument goes to an operation that takes an int.
struct ButtonCall {
  Ref<GameObject> object;
  std::string component;
  std::string operation;
  int argument = 0;
};

// A clickable element. A click (a pointer press and release on it, or
// UIEvents::Click) runs the data's click targets, then the listeners.
class Button : public Component {
 public:
  bool interactable = true;
  Event<void()> onClick;
  std::vector<ButtonCall> clickTargets;
  // What the button's image shows while a pointer holds it down; none keeps the image's own sprite.
  std::shared_ptr<Sprite> pressedSprite;

  // Runs the click as a pointer would; nothing while not interactable.
  void Press();
  bool IsInteractable() const;
  // True while a pointer that pressed this button is still down (and it can be clicked).
  bool IsHeldDown() const;

  void OnCreate() override;
};

}  // namespace Engine
