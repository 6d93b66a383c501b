// The physics step against its floor: the same level (static edible boxes on
// child objects over a 200 × 200 field, one eater with a controller capsule and
// a trigger sphere circling through them) once through the engine and once in
// Bullet alone, with the same trigger bookkeeping (overlaps compared with the
// previous step's, enters and exits counted). Targets: the engine's step within
// 1.3× of Bullet alone at 10,000 colliders and at Bullet's floor at 100,000; the
// first step after a level loads at most 20 ms at 10,000 and 0.3 s at 100,000,
// its cost per collider not growing with the count. The *SideBySide figures are
// the ones to read: the two run in turns, medians of five rounds.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kMouthRadius = 1.8f;  // 0.6 on an eater scaled 3×
constexpr float kCapsuleRadius = 1.5f, kCapsuleHeight = 6.0f;
constexpr float kGroundY = 0.08f;
// Measured once the broadphase has settled the loaded level (see FirstStep and StepsAfterLoading).
constexpr int kWarmUpSteps = 300;

// The edibles both versions place: the same positions and sizes.
struct Edible {
  float x, z, size;
};

std::vector<Edible> Edibles(int count) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Edible> edibles;
  edibles.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float x = next() * 200 - 100, z = next() * 200 - 100;
    edibles.push_back({x, z, 0.2f + next() * 0.3f});
  }
  return edibles;
}

// Where the eater stands at a frame: a wide circle inside the field.
struct Circle {
  float angle = 0;
  Engine::Vector3 Next() {
    angle += 0.2f / 60.0f;
    return {60 * std::cos(angle), kGroundY, 60 * std::sin(angle)};
  }
};

class Counter : public Engine::Component {
 public:
  long entered = 0, exited = 0;
  void OnTriggerEntered(Engine::Collider&) override { ++entered; }
  void OnTriggerExited(Engine::Collider&) override { ++exited; }
};

void Report(benchmark::State& state, long entered, long exited) {
  state.counters["entered/frame"] =
      benchmark::Counter(static_cast<double>(entered), benchmark::Counter::kAvgIterations);
  state.counters["exited/frame"] = benchmark::Counter(static_cast<double>(exited), benchmark::Counter::kAvgIterations);
}

// The level through the engine.
struct EngineLevel {
  Testing::TempDir data;
  Engine::World world{{data.Path()}};
  Engine::GameObject* eater = nullptr;
  Counter* counter = nullptr;
  Engine::PhysicsWorld& physics = world.System<Engine::PhysicsWorld>();
  Circle circle;

  explicit EngineLevel(int count) {
    Engine::GameObject* ground = world.CreateObject("Ground");
    ground->GetTransform().SetLocalPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->size = {220, 1, 220};
    for (const Edible& e : Edibles(count)) {
      Engine::GameObject* item = world.CreateObject("Item");
      item->GetTransform().SetLocalPosition({e.x, 0.2f, e.z});
      Engine::GameObject* piece = world.CreateObject("Piece", &item->GetTransform());
      piece->AddComponent<Engine::BoxCollider>()->size = Engine::Vector3::One() * e.size;
    }
    eater = world.CreateObject("Eater");
    auto* controller = eater->AddComponent<Engine::CharacterController>();
    controller->radius = kCapsuleRadius;
    controller->height = kCapsuleHeight;
    controller->center = {0, kCapsuleHeight / 2, 0};
    auto* mouth = eater->AddComponent<Engine::SphereCollider>();
    mouth->isTrigger = true;
    mouth->radius = kMouthRadius;
    counter = eater->AddComponent<Counter>();
  }
  void Step() {
    eater->GetTransform().SetPosition(circle.Next());
    physics.FixedStep(1.0f / 60.0f);
  }
};

void EngineStep(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(false);
  EngineLevel level(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) level.Step();
  level.counter->entered = level.counter->exited = 0;
  for (auto _ : state) level.Step();
  Report(state, level.counter->entered, level.counter->exited);
}
BENCHMARK(EngineStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The first step builds every collider's simulation object; the steps after
// it run while the broadphase settles its new static objects.
void FirstStep(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<EngineLevel>(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    level->Step();
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstStep)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

void StepsAfterLoading(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<EngineLevel>(static_cast<int>(state.range(0)));
    level->Step();
    state.ResumeTiming();
    for (int i = 0; i < kWarmUpSteps; ++i) level->Step();
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
  state.counters["per step"] = benchmark::Counter(static_cast<double>(state.iterations() * kWarmUpSteps),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(StepsAfterLoading)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

// Refreshes the boxes of the two moving objects only, as a level with
// thousands of static objects would.
class MovingOnly : public btCollisionWorld {
 public:
  using btCollisionWorld::btCollisionWorld;
  btCollisionObject* moving[2] = {};
  void updateAabbs() override {
    for (btCollisionObject* o : moving) updateSingleAabb(o);
  }
};

// Bullet alone: static objects asleep in a dbvt broadphase, the mouth a ghost
// object whose overlaps are read from the narrow phase's manifolds each step.
struct BulletLevel {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  MovingOnly world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btSphereShape mouthShape{kMouthRadius};
  btCapsuleShape capsuleShape{kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius};
  btPairCachingGhostObject mouth;
  btCollisionObject capsule;
  std::vector<const btCollisionObject*> previous, current, changed;
  long entered = 0, exited = 0;

  static constexpr int kStatic = 1, kKinematic = 2, kTrigger = 8;

  explicit BulletLevel(int count) {
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setForceUpdateAllAabbs(false);
    AddStatic(btVector3(110, 0.5f, 110), btVector3(0, -0.5f, 0));
    for (const Edible& e : Edibles(count))
      AddStatic(btVector3(e.size, e.size, e.size) * 0.5f, btVector3(e.x, 0.2f, e.z));
    mouth.setCollisionShape(&mouthShape);
    mouth.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    mouth.setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(&mouth, kTrigger, kStatic);
    capsule.setCollisionShape(&capsuleShape);
    capsule.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    capsule.setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(&capsule, kKinematic, kTrigger);
    world.moving[0] = &mouth;
    world.moving[1] = &capsule;
  }
  ~BulletLevel() {
    world.removeCollisionObject(&capsule);
    world.removeCollisionObject(&mouth);
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  void AddStatic(const btVector3& halfExtents, const btVector3& at) {
    auto shape = std::make_unique<btBoxShape>(halfExtents);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), kStatic, kTrigger);
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(object));
  }

  void Step(const Engine::Vector3& at) {
    const btVector3 position(at.x, at.y, at.z);
    mouth.setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
    capsule.setWorldTransform(btTransform(btQuaternion::getIdentity(), position + btVector3(0, kCapsuleHeight / 2, 0)));
    world.performDiscreteCollisionDetection();
    CompareOverlaps();
  }

  // The trigger bookkeeping: what overlaps now against what did at the last step.
  void CompareOverlaps() {
    current.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      if (manifold->getBody0() != &mouth && manifold->getBody1() != &mouth) continue;
      bool overlap = false;
      for (int k = 0; k < manifold->getNumContacts() && !overlap; ++k)
        overlap = manifold->getContactPoint(k).getDistance() <= 0;
      if (overlap) current.push_back(manifold->getBody0() == &mouth ? manifold->getBody1() : manifold->getBody0());
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());
    changed.clear();
    std::set_difference(current.begin(), current.end(), previous.begin(), previous.end(), std::back_inserter(changed));
    entered += static_cast<long>(changed.size());
    changed.clear();
    std::set_difference(previous.begin(), previous.end(), current.begin(), current.end(), std::back_inserter(changed));
    exited += static_cast<long>(changed.size());
    previous.swap(current);
  }
};

void BulletStep(benchmark::State& state) {
  BulletLevel level(static_cast<int>(state.range(0)));
  Circle circle;
  for (int i = 0; i < kWarmUpSteps; ++i) level.Step(circle.Next());
  level.entered = level.exited = 0;
  for (auto _ : state) level.Step(circle.Next());
  Report(state, level.entered, level.exited);
}
BENCHMARK(BulletStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The step through the engine and in Bullet alone, in turns.
void StepSideBySide(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(false);
  const int count = static_cast<int>(state.range(0));
  EngineLevel engine(count);
  BulletLevel bullet(count);
  Circle circle;
  for (int i = 0; i < kWarmUpSteps; ++i) {
    engine.Step();
    bullet.Step(circle.Next());
  }
  SideBySide::Figures figures;
  for (auto _ : state)
    figures = SideBySide::Measure([&] { engine.Step(); }, [&] { bullet.Step(circle.Next()); }, 20000, 5);
  SideBySide::Report(state, figures);
}
BENCHMARK(StepSideBySide)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The engine's first step after a level of static colliders was made (it builds
// every simulation object) against Bullet alone adding the same objects and
// stepping once. Also per collider, which must not grow with the count.
void FirstStepSideBySide(benchmark::State& state) {
  Engine::Log::SetStandardErrorSink(false);
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<EngineLevel> engine;
  std::unique_ptr<BulletLevel> bullet;
  Circle circle;
  auto engineFirstStep = [&] {
    engine.reset();
    engine = std::make_unique<EngineLevel>(count);
    const double start = SideBySide::ThreadNanos();
    engine->Step();
    return SideBySide::ThreadNanos() - start;
  };
  auto bulletFirstStep = [&] {
    bullet.reset();
    const double start = SideBySide::ThreadNanos();
    bullet = std::make_unique<BulletLevel>(count);
    bullet->Step(circle.Next());
    return SideBySide::ThreadNanos() - start;
  };
  std::vector<double> project, baseline;
  for (auto _ : state)
    for (int round = 0; round < 5; ++round) {
      if (round % 2 == 0) {
        project.push_back(engineFirstStep());
        baseline.push_back(bulletFirstStep());
      } else {
        baseline.push_back(bulletFirstStep());
        project.push_back(engineFirstStep());
      }
    }
  const SideBySide::Figures figures{SideBySide::Median(project), SideBySide::Median(baseline)};
  state.counters["project_ms"] = figures.project / 1e6;
  state.counters["baseline_ms"] = figures.baseline / 1e6;
  state.counters["ratio"] = figures.Ratio();
  state.counters["project_ns/collider"] = figures.project / count;
}
BENCHMARK(FirstStepSideBySide)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
