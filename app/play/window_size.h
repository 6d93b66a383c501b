#pragma once
#include <optional>
#include <string_view>

namespace Play {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// "1280x720" (or "1280X720"); none unless both sides are whole numbers from 64 to 16384.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace Play
