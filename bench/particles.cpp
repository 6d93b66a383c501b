// One frame of a busy particle effect: every live particle aged, moved and
// faded, the dead replaced from the pool. The figure a phone cares about is the
// time per thousand particles, with nothing allocated once the pool is full.
#include <benchmark/benchmark.h>

#include "engine/anim/particle_system.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Engine;

void BM_ParticleFrame(benchmark::State& state) {
  Testing::TempDir data;
  World world{{data.Path()}};
  GameObject* object = world.CreateObject("Fountain");
  object->SetActive(false);
  auto* fx = object->AddComponent<ParticleSystem>();
  const int live = static_cast<int>(state.range(0));
  fx->SetMaxParticles(live);
  fx->loop = true;
  fx->burstCount = 0;
  // A second of life and a pool-filling rate: the pool stays full, a sixtieth renewed each frame.
  fx->startLifetimeMin = fx->startLifetimeMax = 1;
  fx->rateOverTime = static_cast<float>(live);
  fx->gravity = 9.8f;
  fx->drag = 0.5f;
  fx->endSizeScale = 0.2f;
  fx->startSpin = 180;
  object->SetActive(true);
  for (int i = 0; i < 120; ++i) fx->Simulate(1.0f / 60);
  for (auto _ : state) {
    fx->Simulate(1.0f / 60);
    benchmark::DoNotOptimize(fx->Particles().data());
  }
  state.counters["live"] = fx->LiveCount();
  state.SetItemsProcessed(state.iterations() * fx->LiveCount());
}
BENCHMARK(BM_ParticleFrame)->Arg(200)->Arg(1000)->Arg(10000);

}  // namespace
