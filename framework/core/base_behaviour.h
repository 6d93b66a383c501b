#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace ZembraFramework {

// Base of the framework's UI components: lookups of components on children by
// "/" path. A path that names no child gives null.
class BaseBehaviour : public Engine::Component {
 public:
  template <class T>
  T* GetCompoentWithPath(std::string_view objPath) const {
    return GetCompoentWithParent<T>(&GetTransform(), objPath);
  }

  template <class T>
  static T* GetCompoentWithParent(const Engine::Transform* parent, std::string_view objPath) {
    if (!parent) return nullptr;
    Engine::Transform* child = parent->Find(objPath);
    return child ? child->GetGameObject().GetComponent<T>() : nullptr;
  }

  // Adds the component to the child when it has none.
  template <class T>
  T* GetOrAndCompoentWithPath(std::string_view objPath) const {
    Engine::Transform* child = GetTransform().Find(objPath);
    if (!child) return nullptr;
    if (T* existing = child->GetGameObject().GetComponent<T>()) return existing;
    return child->GetGameObject().AddComponent<T>();
  }
};

}  // namespace ZembraFramework
