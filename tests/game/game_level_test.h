#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "game/eating/objects_detector.h"
#include "game/level/game_manager.h"
#include "game/timer/timer.h"
#include "tests/support/test_world.h"

namespace Testing {

// A generated level scene as the loading scene leaves it: the framework (and
// with it the audio manager) started by its bootstrap object, then the level.
class GameLevelTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ZembraFramework::GameLoader::attackNun = 0;
    Bootstrap();
  }
  // The framework's bootstrap object, started, as the loading scene leaves it.
  void Bootstrap() {
    world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
    Step();
  }
  // Loads level scene buildIndex with "Level" stored as level, and runs one frame.
  void LoadLevel(int level = 0, int buildIndex = -1) {
    Engine::Preferences::SetInt("Level", level);
    world->LoadSceneNow("Level" + std::to_string(buildIndex < 0 ? level + 1 : buildIndex));
    Step();
    detector = world->FindFirst<ObjectsDetector>();
    manager = world->FindFirst<GameManager>();
    timer = world->FindFirst<Timer>();
    ASSERT_NE(detector, nullptr);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(timer, nullptr);
  }
  Engine::GameObject& Player() const { return detector->GetGameObject(); }

  // An item at the eater whose trigger box has the given bounds diagonal; it
  // touches the eater in the next frame.
  Engine::GameObject* PlaceItem(float diagonal, const std::string& name = "Item") {
    const float edge = diagonal / 1.7320508f;
    return PlaceBox({edge, edge, edge}, name);
  }
  Engine::GameObject* PlaceBox(Engine::Vector3 size, const std::string& name = "Item") {
    Engine::GameObject* item = world->CreateObject(name);
    item->GetTransform().SetPosition(Player().GetTransform().Position());
    Engine::GameObject* body = world->CreateObject("Body", &item->GetTransform());
    auto* box = body->AddComponent<Engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return item;
  }
  // Eats one item of the diagonal: placed, then one frame for the trigger and one to remove it.
  void Eat(float diagonal) {
    PlaceItem(diagonal);
    Step(2);
  }

  std::vector<std::string> Played() const { return Engine::AudioSystem::Current().Headless()->PlayedClips(); }
  int PlayedCount(const std::string& clip) const {
    int n = 0;
    for (const std::string& c : Played()) n += c == clip;
    return n;
  }

  ObjectsDetector* detector = nullptr;
  GameManager* manager = nullptr;
  Timer* timer = nullptr;
};

}  // namespace Testing
