#pragma once
#include <string>

#include "engine/core/service_locator.h"

namespace ZembraSDK {

// Launch scenes of the Douyin host, asked of its "tt" object when the browser
// build runs inside it. Without the host (a plain browser, any other build)
// the launch source and location are empty, and scene operations only log.
class TTUtil {
 public:
  static TTUtil& instance();

  std::string GetLaunchFrom();
  std::string GetLocation();
  // Whether the game was launched from the host's home page.
  bool IsLaunchFrom();
  // Whether the game was launched from the side bar's card.
  bool IsSidebarCard();
  void CheckScene();
  void NavigateToScene();

 private:
  friend class Engine::ServiceLocator;
  TTUtil() = default;
};

}  // namespace ZembraSDK
