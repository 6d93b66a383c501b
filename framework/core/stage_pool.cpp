/*
 * Lends out copies of a template and takes them back for reuse. Init sets the template and
 * defaults, Acquire pops an idle object or clones the template, and Release puts the object back
 * or destroys it when the pool is full. The list holds idle objects only; those lent out are not
 * tracked.
 */
#include "framework/core/stage_pool.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

namespace ZembraFramework {
void RegisterStagePool() {
  Engine::RegisterComponent<StagePool>("StagePool",
                                       {Engine::Field("prefab", &StagePool::prefab),
                                        Engine::Field("instantiateInWorldSpace", &StagePool::instantiateInWorldSpace),
                                        Engine::Field("maxCacheSize", &StagePool::maxCacheSize)});
}

void StagePool::Init(Engine::GameObject* _prefab, Engine::Transform* _parent, bool _instantiateInWorldSpace,
                     int _maxSize) {
  prefab = _prefab;
  prefParent = _parent;
  instantiateInWorldSpace = _instantiateInWorldSpace;
  maxCacheSize = _maxSize;
  // The template becomes a child of the pool object, so it is destroyed along with it in Clear.
  if (_prefab) _prefab->GetTransform().SetParent(&GetTransform(), instantiateInWorldSpace);
}

Engine::GameObject* StagePool::Acquire() { return Acquire(prefParent.Get(), instantiateInWorldSpace); }

Engine::GameObject* StagePool::Acquire(Engine::Transform* _parent, bool _instantiateInWorldSpace) {
  Engine::GameObject* object = nullptr;
  // Idle objects can be destroyed from outside, so dead entries are dropped until a live one turns
  // up. With a dead entry on top of a live one, both are popped and the live one is returned.
  while (!object && !pool.empty()) {
    object = pool.back().Get();
    pool.pop_back();
    if (object && object->IsDestroyed()) object = nullptr;
  }
  if (!object) {
    Engine::GameObject* templateObject = prefab.Get();
    if (!templateObject) return nullptr;
    object = Engine::World::Current().Clone(*templateObject, &GetTransform());
  }
  // Reused objects and new copies both leave the pool object here.
  object->GetTransform().SetParent(_parent, _instantiateInWorldSpace);
  return object;
}

void StagePool::Release(Engine::GameObject* e) {
  if (!e || e->IsDestroyed()) return;
  // A second release of the same object would hand it out twice.
  if (std::any_of(pool.begin(), pool.end(), [e](const auto& idle) { return idle.Get() == e; })) return;
  // The limit counts idle objects, not those lent out: with maxCacheSize 2, a third release in a
  // row is destroyed, and with 0 each release is.
  if (static_cast<int>(pool.size()) < maxCacheSize) {
    // Uses the pool's own flag, even if the object was acquired with a different one.
    e->GetTransform().SetParent(&GetTransform(), instantiateInWorldSpace);
    pool.emplace_back(e);
  } else {
    Engine::World::Current().Destroy(e);
  }
}

void StagePool::SetParent(Engine::Transform* _parent, bool _instantiateInWorldSpace) {
  prefParent = _parent;
  instantiateInWorldSpace = _instantiateInWorldSpace;
}

void StagePool::Clear() {
  pool.clear();
  Engine::World::Current().Destroy(&GetGameObject());
}

}  // namespace ZembraFramework
