#pragma once

namespace Engine {

// The screen size in pixels. Headless runs start at 1920×1080; tests and the
// scenario runner set their own.
class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace Engine
