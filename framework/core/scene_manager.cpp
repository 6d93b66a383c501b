/*
 * Passes load requests by scene name to the current world, after a warning when the mode is one
 * the engine cannot honour.
 */
#include "framework/core/scene_manager.h"

#include "engine/core/world.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
namespace {
// Only logs: the caller goes on to load the scene whatever the mode.
void WarnIfAdditive(LoadSceneMode model, const std::string& name) {
  if (model == LoadSceneMode::Additive)
    Utility::Debug::LogWarning("SceneManager.LoadScene additive loading is not supported, loading " + name +
                               " as a single scene");
}
}  // namespace

SceneManager& SceneManager::Instance() { return Engine::ServiceLocator::Current().Get<SceneManager>(); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode model) {
  WarnIfAdditive(model, name);
  Engine::World::Current().LoadScene(name);
}

std::shared_ptr<Engine::AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode model) {
  WarnIfAdditive(model, name);
  return Engine::World::Current().LoadSceneAsync(name);
}

// A load waits for the end of the frame, so right after LoadScene this still names the old scene.
std::string SceneManager::GetCurSceneName() const { return Engine::World::Current().ActiveScene().name; }

}  // namespace ZembraFramework
