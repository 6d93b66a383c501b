// A level's physics load: 10,000 small static edible colliders over a 200 × 200
// field and one scaled eater (a character controller and a trigger sphere)
// running through them. Target: physics and trigger bookkeeping under 200 µs a frame.
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Engine;

constexpr int kEdibleLayer = 8;
constexpr int kEaterLayer = 9;

class CountingEater : public Component {
 public:
  int entered = 0;
  void OnTriggerEntered(Collider&) override { ++entered; }
};

struct Level {
  Testing::TempDir data;
  std::unique_ptr<World> world;
  CharacterController* controller = nullptr;
  CountingEater* eater = nullptr;
  Vector3 moveDirection;
  float angle = 0;

  explicit Level(int edibles) {
    world = std::make_unique<World>(WorldSettings{data.Path(), 1.0f / 60.0f});
    world->Clock().fixedDeltaTime = world->FrameDelta();
    Physics::IgnoreLayerCollision(kEaterLayer, kEdibleLayer);

    GameObject* ground = world->CreateObject("Ground");
    ground->GetTransform().SetLocalPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {220, 1, 220};

    // Each edible is an item with a child collider, as levels lay them out.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < edibles; ++i) {
      GameObject* item = world->CreateObject("Item");
      item->GetTransform().SetLocalPosition({next() * 200 - 100, 0.2f, next() * 200 - 100});
      GameObject* piece = world->CreateObject("Piece", &item->GetTransform());
      piece->SetLayer(kEdibleLayer);
      piece->AddComponent<BoxCollider>()->size = Vector3::One() * (0.2f + next() * 0.3f);
    }

    GameObject* body = world->CreateObject("Eater");
    body->SetLayer(kEaterLayer);
    // The circle it runs stays inside the field: z from -60 to 60.
    body->GetTransform().SetLocalPosition({0, 3.1f, -60});
    body->GetTransform().SetLocalScale({3, 3, 3});
    controller = body->AddComponent<CharacterController>();
    controller->center = {0, 1, 0};
    auto* mouth = body->AddComponent<SphereCollider>();
    mouth->isTrigger = true;
    mouth->radius = 0.6f;
    eater = body->AddComponent<CountingEater>();
    world->Step(2);
  }

  // The game's movement step: steer in a wide circle, fall with gravity, move.
  void MoveEater() {
    const float dt = world->FrameDelta();
    angle += 0.2f * dt;
    if (controller->isGrounded) moveDirection = Vector3(std::cos(angle), 0, std::sin(angle)) * 12.0f;
    moveDirection.y -= 20.0f * dt;
    controller->Move(moveDirection * dt);
  }
};

void Report(benchmark::State& state, const Level& level) {
  state.counters["entered/frame"] =
      benchmark::Counter(static_cast<double>(level.eater->entered), benchmark::Counter::kAvgIterations);
  state.counters["grounded"] = level.controller->isGrounded ? 1 : 0;
  state.counters["y"] = level.controller->GetTransform().Position().y;
  state.counters["x"] = level.controller->GetTransform().Position().x;
}

// The eater's move and one physics step with trigger bookkeeping.
void BM_PhysicsFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  PhysicsWorld& physics = level.world->System<PhysicsWorld>();
  level.eater->entered = 0;
  for (auto _ : state) {
    level.MoveEater();
    physics.FixedStep(level.world->FrameDelta());
  }
  Report(state, level);
}
BENCHMARK(BM_PhysicsFrame)->Arg(10000)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Only the fixed step, the eater standing still: the idle cost of the static colliders.
void BM_IdleStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  PhysicsWorld& physics = level.world->System<PhysicsWorld>();
  for (auto _ : state) physics.FixedStep(level.world->FrameDelta());
}
BENCHMARK(BM_IdleStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The eater growing, as after a swallow that passed a threshold: its scale
// changes a little each frame while it runs through the edibles.
void BM_GrowingEaterFrame(benchmark::State& state) {
  Level level(10000);
  PhysicsWorld& physics = level.world->System<PhysicsWorld>();
  Transform& eater = level.controller->GetTransform();
  const Vector3 start = eater.LocalScale();
  int frame = 0;
  for (auto _ : state) {
    // Grows by half over 30 frames, then starts again: growth after growth.
    eater.SetLocalScale(start * (1.0f + 0.5f * static_cast<float>(frame++ % 30) / 30.0f));
    level.MoveEater();
    physics.FixedStep(level.world->FrameDelta());
  }
  Report(state, level);
}
BENCHMARK(BM_GrowingEaterFrame)->Unit(benchmark::kMicrosecond);

// Only the controller's move.
void BM_ControllerMove(benchmark::State& state) {
  Level level(10000);
  for (auto _ : state) level.MoveEater();
}
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the engine around it.
void BM_WorldFrame(benchmark::State& state) {
  Level level(10000);
  level.eater->entered = 0;
  for (auto _ : state) {
    level.MoveEater();
    level.world->Step();
  }
  Report(state, level);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Part of every start and scene: the physics world with its pools.
void BM_PhysicsWorldCreation(benchmark::State& state) {
  for (auto _ : state) {
    auto physics = std::make_unique<Engine::PhysicsWorld>();
    benchmark::DoNotOptimize(physics.get());
  }
}
BENCHMARK(BM_PhysicsWorldCreation)->Unit(benchmark::kMicrosecond);

}  // namespace
