#pragma once
#include <functional>
#include <string>

#include "engine/core/service_locator.h"

namespace ZembraSDK {

// Common-use and shortcut operations of the Kuaishou host, through its "ks"
// object when the browser build runs inside it. Without the host each
// operation logs and fails with code 0.
class KSUtil {
 public:
  using Action = std::function<void()>;
  using FailAction = std::function<void(int code, const std::string& text)>;

  static constexpr const char* NotThisHost = "this build is not a Kuaishou build";

  static KSUtil& Instance();

  void CheckCommonUse(Action suc, FailAction fail);
  void AddCommonUse(Action suc, FailAction fail);
  void AddShortcut(Action suc, FailAction fail);
  void CheckShortcut(Action suc, FailAction fail);

 private:
  friend class Engine::ServiceLocator;
  KSUtil() = default;
  static void Run(const char* operation, const char* hostCall, Action suc, FailAction fail);
};

}  // namespace ZembraSDK
