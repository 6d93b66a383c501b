#pragma once
#include "engine/core/component.h"

namespace Engine {

class GameObject;

// Transparency and input switches for an element and everything below it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The product of the alphas of the groups from the object up.
  static float EffectiveAlpha(const GameObject& object);
  // False when a group from the object up turns hits or interaction off.
  static bool BlocksRaycasts(const GameObject& object);
  static bool Interactable(const GameObject& object);
};

}  // namespace Engine
