// Looking a component up by type on one object and below it, as game code does
// every frame (an item's collider, a button's image). The baseline is the same
// walk over the same components asking dynamic_cast, the lookup of old.
#include <benchmark/benchmark.h>

#include "bench/side_by_side.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Engine;

class Marker : public Component {};

// An item as levels lay them out: a body with a renderer, a child with the collider.
struct Item {
  Testing::TempDir data;
  World world{{data.Path()}};
  GameObject* body = world.CreateObject("Item");
  GameObject* piece = world.CreateObject("Piece", &body->GetTransform());

  Item() {
    body->AddComponent<MeshRenderer>();
    body->AddComponent<Marker>();
    piece->AddComponent<MeshRenderer>();
    piece->AddComponent<BoxCollider>();
  }
};

template <class T>
T* DynamicCastLookup(const GameObject& object) {
  for (const auto& c : object.Components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
  return nullptr;
}

template <class T>
T* DynamicCastInChildren(const GameObject& object) {
  if (!object.ActiveInHierarchy()) return nullptr;
  if (T* t = DynamicCastLookup<T>(object)) return t;
  for (const auto& child : object.Children())
    if (T* t = DynamicCastInChildren<T>(*child)) return t;
  return nullptr;
}

constexpr int kOps = 200000;

// A base type found on the object itself: Collider, the object holding a BoxCollider.
void BM_GetComponentBaseType(benchmark::State& state) {
  Item item;
  SideBySide::Figures f;
  for (auto _ : state)
    f = SideBySide::Measure([&] { benchmark::DoNotOptimize(item.piece->GetComponent<Collider>()); },
                            [&] { benchmark::DoNotOptimize(DynamicCastLookup<Collider>(*item.piece)); }, kOps);
  SideBySide::Report(state, f);
}
BENCHMARK(BM_GetComponentBaseType)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// A type the object does not have: every component is looked at.
void BM_GetComponentMissing(benchmark::State& state) {
  Item item;
  SideBySide::Figures f;
  for (auto _ : state)
    f = SideBySide::Measure([&] { benchmark::DoNotOptimize(item.body->GetComponent<Rigidbody>()); },
                            [&] { benchmark::DoNotOptimize(DynamicCastLookup<Rigidbody>(*item.body)); }, kOps);
  SideBySide::Report(state, f);
}
BENCHMARK(BM_GetComponentMissing)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The collider of an item, found on its child.
void BM_GetComponentInChildren(benchmark::State& state) {
  Item item;
  SideBySide::Figures f;
  for (auto _ : state)
    f = SideBySide::Measure([&] { benchmark::DoNotOptimize(item.body->GetComponentInChildren<Collider>()); },
                            [&] { benchmark::DoNotOptimize(DynamicCastInChildren<Collider>(*item.body)); }, kOps);
  SideBySide::Report(state, f);
}
BENCHMARK(BM_GetComponentInChildren)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
