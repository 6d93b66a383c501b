// Loading a level: the first level scene with 10,000 or 100,000 extra items in
// its file (laid out as the scene generator lays out its own: an item object, a
// child body with a mesh and a box collider on the edible layer), from the load
// request to the end of the first frame, whose physics step builds every
// collider. The baseline is the first level as shipped, the ratio the cost of
// the extra items against it. Cold: the file read and parsed (once); warm: the
// parsed file kept, as a second load of the level keeps it, medians of five in
// turns with the baseline. Targets: at most 100 ms at +10,000, 1 s at +100,000.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/extra_items_scene.h"
#include "bench/side_by_side.h"

namespace {

using ExtraItems::Loader;
using ExtraItems::WriteLevel;

void LevelLoad(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Loader loader;
  const std::string big = WriteLevel(loader.assets.Path(), count);
  double cold = 0;
  std::vector<double> project, baseline;
  for (auto _ : state) {
    loader.Load("Level1");
    cold = loader.Load(big);
    loader.unload.clear();
    for (int round = 0; round < 5; ++round) {
      const auto [p, b] = SideBySide::InTurns(
          round, [&] { return loader.Load(big); }, [&] { return loader.Load("Level1"); });
      project.push_back(p);
      baseline.push_back(b);
    }
  }
  const SideBySide::Figures warm{SideBySide::Median(project), SideBySide::Median(baseline)};
  state.counters["cold_ms"] = cold / 1e6;
  state.counters["project_ms"] = warm.project / 1e6;
  state.counters["baseline_ms"] = warm.baseline / 1e6;
  state.counters["ratio"] = warm.Ratio();
  state.counters["extra_us/item"] = (warm.project - warm.baseline) / 1e3 / count;
  // Leaving each for the blank scene.
  state.counters["unload_ms"] = SideBySide::Median(loader.unload[big]) / 1e6;
  state.counters["baseline_unload_ms"] = SideBySide::Median(loader.unload["Level1"]) / 1e6;
}
BENCHMARK(LevelLoad)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
