#pragma once
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace Engine {

class GameObject;

// What a pointer handler is told: where the pointer is and what it pressed.
struct PointerEventData {
  Vector2 position;
  Ref<GameObject> pointerPress;
};

}  // namespace Engine
