/*
 * Maps names to pools, each a StagePool component on an object named after it. CreatePool asks
 * GetPool first, so a live pool is reused and a dead one replaced. The constructor runs
 * InitPoolManager, so the holder is there before a pool can be requested.
 */
#include "framework/core/stage_object_pool_manager.h"

#include "engine/core/world.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {

StageObjectPoolManager& StageObjectPoolManager::Instance() {
  return Engine::ServiceLocator::Current().Get<StageObjectPoolManager>();
}

StageObjectPoolManager::StageObjectPoolManager() {
  InitPoolManager();
  Utility::Debug::LogFM("StageObjectPoolManager init");
}

void StageObjectPoolManager::InitPoolManager() {
  Engine::GameObject* holder = Engine::World::Current().CreateObject("StagePoolManager");
  stagePoolManager = holder->AddComponent<StagePoolManager>();
  holder->SetActive(false);
}

StagePool* StageObjectPoolManager::CreatePool(const std::string& _poolName, Engine::GameObject* _object,
                                              int _maxCacheSize) {
  // For a name already in use, this form also resets the pool's default parent to none and its
  // world-space flag to false.
  return CreatePool(_poolName, _object, nullptr, false, _maxCacheSize);
}

StagePool* StageObjectPoolManager::CreatePool(const std::string& _poolName, Engine::GameObject* _object,
                                              Engine::Transform* _parent, bool _instantiateInWorldSpace,
                                              int _maxCacheSize) {
  if (StagePool* existing = GetPool(_poolName)) {
    existing->SetParent(_parent, _instantiateInWorldSpace);
    return existing;
  }
  Engine::World& world = Engine::World::Current();
  Engine::GameObject* object = world.CreateObject(_poolName);
  auto* pool = object->AddComponent<StagePool>();
  pool->Init(_object, _parent, _instantiateInWorldSpace, _maxCacheSize);
  // Without a live holder the pool is still made and recorded, but its object stays unparented.
  if (StagePoolManager* holder = stagePoolManager.Get())
    object->GetTransform().SetParent(&holder->GetTransform(), false);
  // Assignment rather than insertion, because a dead entry that GetPool rejected may still hold
  // this name.
  dict[_poolName] = pool;
  return pool;
}

StagePool* StageObjectPoolManager::GetPool(const std::string& _poolName) {
  auto it = dict.find(_poolName);
  if (it == dict.end()) return nullptr;
  StagePool* pool = it->second.Get();
  // A pool whose object was destroyed from outside counts as none.
  if (!pool || pool->IsDestroyed()) return nullptr;
  return pool;
}

void StageObjectPoolManager::DestroyPool(const std::string& _poolName) {
  auto it = dict.find(_poolName);
  if (it == dict.end()) return;
  // A pool that is already gone needs no clearing; its entry is erased all the same.
  if (StagePool* pool = it->second.Get()) pool->Clear();
  dict.erase(it);
}

void StageObjectPoolManager::DestroyAllPool() {
  // The map stays unchanged during the loop and is emptied once afterwards.
  for (auto& [name, ref] : dict)
    if (StagePool* pool = ref.Get()) pool->Clear();
  dict.clear();
}

}  // namespace ZembraFramework
