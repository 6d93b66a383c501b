#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "tests/support/test_world.h"

namespace Testing {

// The playable sandbox level, driven by scripted pointer input.
class LevelTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    world->LoadSceneNow("Sandbox");
    player = world->Find("Player");
    ASSERT_NE(player, nullptr);
  }
  // Holds the joystick dragged from (500, 500) by (dx, dy) pixels for the given frames.
  void Drag(float dx, float dy, int frames) {
    Engine::Input::ScriptPointerDown({500, 500});
    Step();
    Engine::Input::ScriptPointerMove({500 + dx, 500 + dy});
    Step(frames);
    Engine::Input::ScriptPointerUp({500 + dx, 500 + dy});
    Step();
  }
  Engine::Vector3 PlayerPosition() const { return player->GetTransform().Position(); }

  Engine::GameObject* player = nullptr;
};

}  // namespace Testing
