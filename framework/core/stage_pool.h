#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace ZembraFramework {

// One named pool of copies of a template object. Idle objects wait under the
// pool's own object, which sits under the inactive holder, so they are hidden.
class StagePool : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> prefab;
  Engine::Ref<Engine::Transform> prefParent;
  bool instantiateInWorldSpace = false;
  int maxCacheSize = 1024;
  // Idle objects, the most recently released last (the top).
  std::vector<Engine::Ref<Engine::GameObject>> pool;

  // Stores the settings and moves the template under the pool object.
  void Init(Engine::GameObject* _prefab, Engine::Transform* _parent, bool _instantiateInWorldSpace, int _maxSize);
  // The last released idle object, or a new copy of the template, under the
  // default parent; null when there is neither an idle object nor a template.
  Engine::GameObject* Acquire();
  Engine::GameObject* Acquire(Engine::Transform* _parent, bool _instantiateInWorldSpace = false);
  // Keeps the object idle while there is room, otherwise destroys it. None, or
  // an object already idle here, is left alone.
  void Release(Engine::GameObject* e);
  // Changes the defaults of Acquire without arguments.
  void SetParent(Engine::Transform* _parent, bool _instantiateInWorldSpace = false);
  // Destroys the pool's object, and with it the template and every idle object.
  void Clear();
};

}  // namespace ZembraFramework
