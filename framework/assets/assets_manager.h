#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/service_locator.h"
#include "engine/routines/routine.h"
#include "framework/assets/load_web_file_result.h"

namespace ZembraFramework {

// Paths into the app's streaming-assets folder and file loads by URL (web or
// file URL), reached as GI::Assets().
class AssetsManager {
 public:
  using LoadCallback = std::function<void(LoadWebFileResult&)>;

  static AssetsManager& Instance();

  // The streaming-assets folder followed by "/".
  std::string GetStreamingAssetsPath() const;
  std::string GetStreamingAssetsPath(const std::string& path) const;

  // Starts the load on the framework runner with a fresh result (time-out 5).
  // cb runs once when it is complete, also when it failed.
  void LoadWebFile(const std::string& url, LoadCallback cb);
  // The load routine, not started, for callers that run it themselves.
  Engine::Routine LoadWebFile(std::string url, std::shared_ptr<LoadWebFileResult> fileResult, LoadCallback cb = {});

 private:
  friend class Engine::ServiceLocator;
  AssetsManager();
};

}  // namespace ZembraFramework
