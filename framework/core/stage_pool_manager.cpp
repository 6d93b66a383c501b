#include "framework/core/stage_pool_manager.h"

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

namespace ZembraFramework {
namespace {
const Engine::Registration<StagePoolManager> registration{"StagePoolManager"};
}  // namespace

void StagePoolManager::OnCreate() { Engine::World::Current().KeepAcrossScenes(&GetGameObject()); }

}  // namespace ZembraFramework
