#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/current_world.h"
#include "engine/core/object_table.h"
#include "engine/core/owned_objects.h"
#include "engine/core/tag_name.h"
#include "engine/core/transform.h"
#include "engine/core/type_id.h"

namespace Engine {

class Scene;
class World;

// A named node of a scene: its transform, its components in order, and its
// children, which it owns. Create objects through World::CreateObject.
class GameObject final : public Object {
 public:
  std::string name;
  TagName tag;

  ~GameObject() override;

  Transform& GetTransform() const { return transform; }
  Scene* GetScene() const { return scene; }
  GameObject* Parent() const { return parent; }
  const OwnedList& Children() const {
    OwnedObjects::CloseUp(children, childHoles);
    return children;
  }

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // A reference, so a loop over many objects can prefetch it.
  const int& Layer() const { return layer; }
  // Through here, so drawing notices (cameras see some layers only).
  void SetLayer(int value);
  bool IsDestroyed() const { return destroyMarked; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), HookMaskOf<T>(), true, TypeIds::Of<T>());
    return raw;
  }
  // Adds a registered component type by name; null for an unknown name.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (!c->destroyMarked && IsA<T>(*c)) return As<T>(*c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components)
      if (!c->destroyMarked && IsA<T>(*c)) found.push_back(As<T>(*c));
    return found;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : Children())
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<OwnedComponent>& Components() const { return components; }
  // The world that created this object: objects live and die with their world,
  // and one exists at a time.
  World& GetWorld() const { return *detail::currentWorld; }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  friend class Component;
  friend class SceneInstantiator;
  friend struct OwnedObjects;
  friend struct ComponentDelete;

  // Private, so only this class and its friends can create a node and set the pointers below.
  GameObject() = default;

  template <class T>
  static bool IsA(const Component& c) {
    return TypeIds::Is<T>(c.typeId, c);
  }
  // Only for a component IsA<T> said yes to. A type that is not a component (an
  // interface some components implement) is reached by dynamic_cast.
  template <class T>
  static T* As(Component& c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(&c);
    else
      return dynamic_cast<T*>(&c);
  }

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (const auto& c : components)
      if (!c->destroyMarked && IsA<T>(*c)) found.push_back(As<T>(*c));
    for (const auto& child : Children()) child->CollectInChildren<T>(found, includeInactive);
  }
  // `typeId` is the number of the component's concrete type (TypeIds).
  void Attach(std::unique_ptr<Component> component, std::uint32_t hooks, bool runHooks, std::uint32_t typeId);
  void Attach(OwnedComponent component, std::uint32_t hooks, bool runHooks, std::uint32_t typeId);
  void UpdateActiveInHierarchy(bool parentActive);

  Scene* scene = nullptr;
  GameObject* parent = nullptr;
  // In the object's own block, always its first component: a level's thousands of
  // objects each save a heap block.
  mutable Transform transform;
  std::vector<OwnedComponent> components;
  mutable OwnedList children;
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool destroyMarked = false;
  mutable bool childHoles = false;  // children has empty slots (OwnedObjects)
  std::uint32_t slot = 0;           // in its parent's children or its scene's roots
};

}  // namespace Engine
