/*
 * Connects the SceneFiles interface to the scene code: loading goes to SceneData, build indexes to
 * BuildList, and building and capturing to SceneInstantiator.
 */
#include "engine/scene/scene_file_loader.h"

#include "engine/scene/build_list.h"
#include "engine/scene/scene_data.h"
#include "engine/scene/scene_instantiator.h"

namespace Engine {

std::shared_ptr<const SceneData> SceneFileLoader::LoadScene(std::string_view name) {
  return SceneData::LoadScene(name);
}

std::shared_ptr<const SceneData> SceneFileLoader::LoadPrefab(std::string_view path) {
  return SceneData::LoadPrefab(path);
}

const std::string& SceneFileLoader::Source(const SceneData& data) { return data.Source(); }

std::string SceneFileLoader::NameOf(int buildIndex) { return BuildList::NameOf(buildIndex); }

int SceneFileLoader::IndexOf(std::string_view name) { return BuildList::IndexOf(name); }

GameObject* SceneFileLoader::Build(World& world, const SceneData& data, Transform* parent) {
  // A new instantiator for each build, because its lists of roots, created objects and deferred
  // assignments belong to a single run.
  return SceneInstantiator(world, data).Run(parent);
}

std::shared_ptr<const SceneData> SceneFileLoader::Capture(const GameObject& original) {
  return SceneInstantiator::Capture(original);
}

}  // namespace Engine
