#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

// The primary pointer (first touch or left mouse button) and the keyboard, as
// sampled at the start of each frame. Scripted events queue up and take effect
// in the next frame's sampling, in the order they were queued.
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

  // Engine use: frame step 1, and a fresh state for a new world.
  static void Sample();
  static void Reset();
};

}  // namespace Engine
