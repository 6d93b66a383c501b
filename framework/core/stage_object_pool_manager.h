/*
 * Declares the pool service behind IStageObjectPoolManager, which finds pools by name and gathers
 * their objects under one inactive holder.
 */
#pragma once
#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/service_locator.h"
#include "framework/core/i_stage_object_pool_manager.h"
#include "framework/core/stage_pool.h"
#include "framework/core/stage_pool_manager.h"

namespace ZembraFramework {

class StageObjectPoolManager : public IStageObjectPoolManager {
 public:
  // Created on first use: makes the inactive holder "StagePoolManager" and logs
  // "StageObjectPoolManager init".
  static StageObjectPoolManager& Instance();

  void InitPoolManager() override;
  StagePool* CreatePool(const std::string& _poolName, Engine::GameObject* _object, int _maxCacheSize = 1024) override;
  StagePool* CreatePool(const std::string& _poolName, Engine::GameObject* _object, Engine::Transform* _parent,
                        bool _instantiateInWorldSpace = false, int _maxCacheSize = 1024) override;
  StagePool* GetPool(const std::string& _poolName) override;
  void DestroyPool(const std::string& _poolName) override;
  void DestroyAllPool() override;

  // Does not keep pools alive: an entry can outlast its pool, so look names up through GetPool,
  // which checks for that.
  std::map<std::string, Engine::Ref<StagePool>> dict;
  Engine::Ref<StagePoolManager> stagePoolManager;

 private:
  // The constructor is private, so the service locator needs this to build the one instance that
  // Instance returns.
  friend class Engine::ServiceLocator;
  StageObjectPoolManager();
};

}  // namespace ZembraFramework
