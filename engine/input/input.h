#pragma once
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace Engine {

// The current world's input, for game code (see InputSystem). The Script calls
// queue events on the world's scripted backend for the next frame's sampling;
// they throw std::logic_error when the world reads another backend.
class Input {
 public:
  static bool PointerPressed();   // went down this frame
  static bool PointerHeld();      // down this frame (including the press frame)
  static bool PointerReleased();  // went up this frame
  static Vector2 PointerPosition();
  static bool KeyDown(std::string_view key);  // went down this frame

  static void ScriptPointerDown(Vector2 position);
  static void ScriptPointerMove(Vector2 position);
  static void ScriptPointerUp(Vector2 position);
  static void ScriptKeyDown(std::string key);
};

}  // namespace Engine
