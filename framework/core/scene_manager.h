#pragma once
#include <memory>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/core/service_locator.h"

namespace ZembraFramework {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Loads scenes by name, reached as GI::SceneManager().
class SceneManager {
 public:
  static SceneManager& Instance();

  // Loads at the end of the frame. The engine replaces the loaded scenes, so an
  // additive load is logged as a warning and loads as a single one.
  void LoadScene(const std::string& name, LoadSceneMode model = LoadSceneMode::Single);
  std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(const std::string& name,
                                                         LoadSceneMode model = LoadSceneMode::Single);
  std::string GetCurSceneName() const;

 private:
  friend class Engine::ServiceLocator;
  SceneManager() = default;
};

}  // namespace ZembraFramework
