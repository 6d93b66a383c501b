#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ZembraFramework {

// One file load by URL: its settings, its progress while loading and, once
// complete, the body and whether the load succeeded.
struct LoadWebFileResult {
  // Seconds for the request.
  int timeout = 5;
  // Free for the caller; the loader does not set it.
  std::string url;
  std::string text;
  std::vector<std::uint8_t> data;
  bool success = false;
  // 0 to 1, updated every frame while loading.
  float progress = 0;
  std::function<void(float)> onProgressChange;
};

}  // namespace ZembraFramework
