/*
 * Marks the holder's object to be kept when scenes change, so the pools under it stay usable.
 */
#include "framework/core/stage_pool_manager.h"

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

namespace ZembraFramework {
void RegisterStagePoolManager() { Engine::RegisterComponent<StagePoolManager>("StagePoolManager"); }

void StagePoolManager::OnCreate() { Engine::World::Current().KeepAcrossScenes(&GetGameObject()); }

}  // namespace ZembraFramework
