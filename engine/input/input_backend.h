#pragma once
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

// One thing the player did, as a backend reports it.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown };
  Kind kind = Kind::PointerMove;
  // Pointer events: screen pixels of the primary pointer (first touch or left mouse button).
  Vector2 position;
  // Key events: the key's name ("W", "Escape").
  std::string key;
};

// Where input comes from: scripted in tests and the scenario runner, a window's
// events when one is open. The app picks one at start-up (WorldSettings); the
// world owns it and polls it once per frame, at the input step.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Appends what happened since the previous poll, oldest first.
  virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace Engine
