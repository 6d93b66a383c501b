// Steady frames of a level allocate nothing: every allocation of this program
// is counted by its own global operator new, so it is a test program of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/storage/preferences.h"
#include "engine/ui/ui_events.h"
#include "game/eating/objects_detector.h"
#include "game/game_registration.h"
#include "game/level/game_manager.h"
#include "game/player/field_guard.h"
#include "tests/allocation/counting_new.h"
#include "tests/game/game_scene_test.h"

namespace {

using namespace CountingNew;

class LevelAllocations : public Testing::GameSceneTest {
 protected:
  static void SetUpTestSuite() { RegisterGameComponents(); }
  // Allocations during `frames` frames.
  long Count(int frames) {
    return During([&] { Step(frames); });
  }
};

TEST_F(LevelAllocations, ASteadyFrameOfLevel1AllocatesNothing) {
  Load("Level1");
  Step(120);  // started, buffers grown
  EXPECT_EQ(Count(500), 0);
}

TEST_F(LevelAllocations, ARunningLevel1WithTheCountdownTickingAllocatesNothing) {
  Load("Level1");
  world->FindFirst<GameManager>()->StartGame();
  Step(120);
  EXPECT_EQ(Count(500), 0);
}

// Particles live in a pool sized once: emitting, ageing and dying each frame reuse it.
TEST_F(LevelAllocations, ALoopingParticleEffectAllocatesNothingPerFrame) {
  Load("Level1");
  Engine::GameObject* object = world->CreateObject("Fountain");
  object->SetActive(false);
  auto* fx = object->AddComponent<Engine::ParticleSystem>();
  fx->loop = true;
  fx->duration = 0.25f;
  fx->burstCount = 30;
  fx->rateOverTime = 300;
  fx->gravity = 9.8f;
  fx->startColors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  fx->SetMaxParticles(150);
  object->SetActive(true);
  Step(120);
  ASSERT_GT(fx->LiveCount(), 100) << "the pool is busy";
  EXPECT_EQ(Count(500), 0);
}

TEST_F(LevelAllocations, EatingAllocatesAtMostTheNamesItKeeps) {
  // A limit that outlasts the run: the countdown must not end the level.
  Engine::Preferences::SetFloat("Time", 1e6f);
  Load("Level1");
  world->FindFirst<GameManager>()->StartGame();
  Engine::ScriptedInputBackend& stick = *world->Input().Scripted();
  stick.PointerDown({960, 540});
  float angle = 0;
  // The stick held at a slowly turning angle: the eater runs a wide circle through the items.
  auto steer = [&] {
    angle += 0.01f;
    stick.PointerMove({960 + 100 * std::cos(angle), 540 + 100 * std::sin(angle)});
  };
  std::vector<std::string>& names = ItemsManager::Instance()->collectedItemsName;
  // Warm: the first swallows grow the lists and pools a swallow uses.
  for (int i = 0; i < 3000 && names.size() < 80; ++i) {
    steer();
    Step();
  }
  ASSERT_GE(names.size(), 80u);
  const size_t eatenBefore = names.size();
  // What may allocate: a name too long to live inside its string, and the list of names growing.
  long allowed = 0;
  allocations = 0;
  for (int i = 0; i < 1200; ++i) {
    steer();
    const size_t before = names.size(), capacity = names.capacity();
    counting = true;
    Step();
    counting = false;
    for (size_t k = before; k < names.size(); ++k) allowed += names[k].size() > 15;
    allowed += names.capacity() != capacity;
  }
  const long eaten = static_cast<long>(names.size() - eatenBefore);
  ASSERT_GT(eaten, 20) << "the eater must have eaten for this to show anything";
  // Beyond the names, only first times may allocate: lists meeting a new peak (the eater grows,
  // so it swallows more at once), which double, and an obstacle's first fade, which gives it a
  // material of its own. Far fewer than one allocation per swallow.
  const long budget = allowed + eaten / 4;
  if (allocations > budget) PrintStacks();
  EXPECT_LE(allocations, budget) << eaten << " swallowed";
}

// An eater grown past the walls may be put back on the field every frame: each time is
// reported, without the heap.
TEST_F(LevelAllocations, AnEaterPutBackOnTheFieldEveryFrameAllocatesNothing) {
  Load("Level1");
  world->FindFirst<GameManager>()->StartGame();
  FieldGuard* guard = world->FindFirst<FieldGuard>();
  ASSERT_NE(guard, nullptr);
  // The field ends short of where the eater stands, the place it is put back at.
  guard->fieldMax.x = guard->GetTransform().Position().x - 1;
  Step(120);
  const std::vector<std::string> lines = log.Texts();
  ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("FieldGuard: the eater left the field at ");
  }));
  // The test's own capture keeps every line; the report itself must not allocate.
  Engine::Log::SetEnabled(false);
  const long counted = Count(300);
  Engine::Log::SetEnabled(true);
  EXPECT_EQ(counted, 0);
}

// The eater's first move into walls, after many moves that touched nothing: its touch lists
// are already at their largest, so meeting more than ever before takes nothing from the heap.
TEST_F(LevelAllocations, AnEaterFirstMovingIntoWallsAllocatesNothing) {
  Load("Level1");
  Step(120);
  auto* controller = world->FindFirst<Engine::CharacterController>();
  ASSERT_NE(controller, nullptr);
  const Engine::Vector3 at = controller->GetTransform().Position();
  const Engine::Bounds reach = controller->Bounds();
  // Walls just beyond the capsule on both sides and in front, solid on the default layer.
  for (const Engine::Vector3 offset : {Engine::Vector3{1, 0, 0}, Engine::Vector3{-1, 0, 0}, Engine::Vector3{0, 0, 1}}) {
    Engine::GameObject* wall = world->CreateObject("Wall");
    wall->GetTransform().SetPosition(at + offset * (reach.Size().x * 0.5f + 0.3f));
    wall->AddComponent<Engine::BoxCollider>()->size = {0.5f, 20, 0.5f};
  }
  Step(2);
  Engine::Log::SetEnabled(false);
  unsigned flags = 0;
  const long counted = During([&] {
    for (int i = 0; i < 5; ++i)
      for (const Engine::Vector3 motion :
           {Engine::Vector3{1, 0, 0}, Engine::Vector3{-1, 0, 0}, Engine::Vector3{0, 0, 1}})
        flags |= controller->Move(motion);
  });
  Engine::Log::SetEnabled(true);
  ASSERT_NE(flags & Engine::kCollidedSides, 0u) << "the moves must meet the walls";
  EXPECT_EQ(counted, 0);
}

TEST_F(LevelAllocations, TheBossFightAllocatesNothingOnceItsFirstVolleysHaveFlown) {
  ItemsManager::Instance()->collectedItemsName.assign(500, "Apple");
  Engine::Preferences::SetInt("Level", 2);
  Load("Boss");
  world->System<Engine::UIEvents>().Click(*world->FindByPath("Canvas/FightButton"));
  Step(150);    // ten volleys: the pool's projectiles have all flown once
  log.Clear();  // the test's own capture of the hit lines, emptied but keeping its room
  EXPECT_EQ(Count(120), 0);
}

}  // namespace
