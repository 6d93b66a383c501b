#pragma once
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace ZembraFramework {

class StagePool;

// Named object pools, reached as GI::PoolMgr().
class IStageObjectPoolManager {
 public:
  virtual ~IStageObjectPoolManager() = default;

  virtual void InitPoolManager() = 0;
  virtual StagePool* CreatePool(const std::string& _poolName, Engine::GameObject* _object,
                                int _maxCacheSize = 1024) = 0;
  // A name in use returns that pool with the new default parent and flag; its
  // template and size stay.
  virtual StagePool* CreatePool(const std::string& _poolName, Engine::GameObject* _object, Engine::Transform* _parent,
                                bool _instantiateInWorldSpace = false, int _maxCacheSize = 1024) = 0;
  // The pool, or null.
  virtual StagePool* GetPool(const std::string& _poolName) = 0;
  virtual void DestroyPool(const std::string& _poolName) = 0;
  virtual void DestroyAllPool() = 0;
};

}  // namespace ZembraFramework
