#pragma once
#include <filesystem>

namespace Engine {

// Screenshots of what the player sees.
class ScreenCapture {
 public:
  // Writes a PNG of this frame to the file at the end of the frame, after it
  // was drawn; an unwritable path is logged as an error.
  static void CaptureScreenshot(const std::filesystem::path& file);
};

}  // namespace Engine
