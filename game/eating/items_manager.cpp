/*
 * Registers the component and keeps a single instance alive across scene changes.
 */
#include "game/eating/items_manager.h"

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

void RegisterItemsManager() {
  Engine::RegisterComponent<ItemsManager>("ItemsManager",
                                          {Engine::Field("collectedItemsName", &ItemsManager::collectedItemsName),
                                           Engine::Field("totalItems", &ItemsManager::totalItems)});
}

void ItemsManager::OnCreate() {
  Engine::World& world = Engine::World::Current();
  // A later copy leaves before touching instance, so the names collected by the first one stay
  // reachable.
  if (instance.Get() && instance.Get() != this) {
    world.Destroy(&GetGameObject());
    return;
  }
  instance = this;
  world.KeepAcrossScenes(&GetGameObject());
}
