#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "engine/ui/ui_events.h"
#include "framework/core/game_loader.h"
#include "framework/core/gi.h"
#include "game/eating/items_manager.h"
#include "sdk/core/sdk_config.h"
#include "tests/support/test_world.h"

namespace Testing {

// A real scene of the game with the framework started and the persistent
// eaten-name list in place, as a level leaves it for the boss stage.
class GameSceneTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Prepare();
  }
  // After an app restart: the framework again, and an empty eaten-name list.
  void Prepare() {
    ZembraFramework::GI::Init();
    Engine::GameObject* items = world->CreateObject("ItemsManager");
    items->AddComponent<ItemsManager>();
    world->KeepAcrossScenes(items);
  }
  void TearDown() override {
    ZembraSDK::SDKConfig::IsFreeReward = false;
    TestWorld::TearDown();
  }
  // The level left `eaten` names behind and a rounded count of `score`.
  void LeaveLevel(int eaten, int score) {
    ItemsManager::Instance()->collectedItemsName.assign(eaten, "Apple");
    ZembraFramework::GameLoader::attackNun = score;
  }
  void Load(const std::string& scene) {
    world->LoadSceneNow(scene);
    Step();
  }
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  void Click(const std::string& path) {
    Engine::GameObject* button = world->FindByPath(path);
    ASSERT_NE(button, nullptr) << path;
    world->System<Engine::UIEvents>().Click(*button);
    Step();
  }
  bool Shown(const std::string& path) const {
    const Engine::GameObject* object = world->FindByPath(path);
    return object && object->ActiveInHierarchy();
  }
  // The scene an end-of-frame load brought in.
  int ActiveBuildIndex() { return world->ActiveScene().buildIndex; }
};

}  // namespace Testing
