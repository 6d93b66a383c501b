#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/scene/scene_data.h"

namespace Engine {

class World;
class GameObject;
class Transform;
class Component;

// Builds the objects of one scene or prefab file: every object and component
// first, then references, then OnCreate/OnEnabled in file order.
class SceneInstantiator : private ReferenceResolver {
 public:
  SceneInstantiator(World& world, const SceneData& data);
  // Returns the first root created. Throws SceneLoadError naming the file and place.
  GameObject* Run(Transform* parent);

  // The data of a live object tree, for cloning.
  static std::shared_ptr<const SceneData> Capture(const GameObject& original);

 private:
  GameObject* ResolveObject(std::string_view path) override;
  void Defer(std::function<void()> assign) override { deferred.push_back(std::move(assign)); }
  std::string Where() const override;

  World& world;
  const SceneData& data;
  std::vector<GameObject*> roots;
  std::vector<GameObject*> created;  // file order
  std::vector<std::function<void()>> deferred;
  // Where in the file reading is: "/objects/2/children/0/components/1" and a field.
  struct PlaceStep {
    const char* list;
    std::size_t index;
  };
  std::vector<PlaceStep> place;
  const std::string* placeField = nullptr;
  // Each type's fields, bases included, looked up once per file.
  const std::vector<const FieldInfo*>& FieldsOf(const ComponentType& type);
  void ReadFields(Component& component, const ComponentType& type, const DataValue::Record& fields);
  std::vector<const DataValue::Member*> fieldOrder;
  std::unordered_map<const ComponentType*, std::vector<const FieldInfo*>> fieldsOf;
};

}  // namespace Engine
