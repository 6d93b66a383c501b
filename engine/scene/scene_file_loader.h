#pragma once
#include "engine/core/scene_files.h"

namespace Engine {

// Scene and prefab files as the assets hold them: JSON read through the resources,
// the build list from "build.json", objects built by the SceneInstantiator.
class SceneFileLoader final : public SceneFiles {
 public:
  std::shared_ptr<const SceneData> LoadScene(std::string_view name) override;
  std::shared_ptr<const SceneData> LoadPrefab(std::string_view path) override;
  const std::string& Source(const SceneData& data) override;
  std::string NameOf(int buildIndex) override;
  int IndexOf(std::string_view name) override;
  GameObject* Build(World& world, const SceneData& data, Transform* parent) override;
  std::shared_ptr<const SceneData> Capture(const GameObject& original) override;
};

}  // namespace Engine
