#pragma once

namespace Engine {

// The screen size in pixels, from the device facts (1920×1080 headless unless
// a test or the runner sets another); a side is never below 1.
class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace Engine
