// Memory per extra item: the heap a level holds for each item of its file (an
// item object, a child body with a mesh and a box collider on the edible layer)
// once loaded and stepped, physics included. Live bytes (what malloc hands out,
// its rounding included) with Level1 + 10,000 items against Level1 as shipped,
// medians of five loads in turns; the parsed file the scene cache keeps is
// counted apart. Target: at most 1 KB an item.
// The counting allocator pairs malloc with free; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/extra_items_scene.h"
#include "engine/physics/bullet_allocator.h"
#include "engine/scene/scene_data.h"

namespace {

std::atomic<long long> liveBytes{0};

void* Take(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (p) liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}
void Give(void* p) {
  if (!p) return;
  liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

constexpr int kItems = 10000;

void MemoryPerExtraItem(benchmark::State& state) {
  btAlignedAllocSetCustom(Take, Give);
  Engine::SetBulletBlockFunctions(Take, Give);
  ExtraItems::Loader loader;
  const std::string big = ExtraItems::WriteLevel(loader.assets.Path(), kItems);
  // The parsed files are cached on first load; both are loaded once before counting.
  loader.Load(big);
  loader.Load("Level1");
  auto held = [&](const std::string& scene) {
    loader.Load("Blank");
    const long long before = liveBytes.load();
    loader.Load(scene);
    loader.world->Step();
    return static_cast<double>(liveBytes.load() - before);
  };
  std::vector<double> project, baseline;
  for (auto _ : state)
    for (int round = 0; round < 5; ++round) {
      const auto [p, b] = SideBySide::InTurns(
          round, [&] { return held(big); }, [&] { return held("Level1"); });
      project.push_back(p);
      baseline.push_back(b);
    }
  // What the scene cache keeps of the file: the same text parsed once more.
  const auto file = Engine::Resources::Find("Scenes/" + big, {".scene"});
  const auto bytes = file ? Engine::ReadFileBytes(*file) : std::nullopt;
  const long long beforeParse = liveBytes.load();
  auto parsed = bytes ? Engine::SceneData::Parse(
                            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), big)
                      : nullptr;
  const double parsedBytes = static_cast<double>(liveBytes.load() - beforeParse);
  parsed.reset();
  const SideBySide::Figures figures{SideBySide::Median(project), SideBySide::Median(baseline)};
  state.counters["bytes/item"] = (figures.project - figures.baseline) / kItems;
  state.counters["level1_KB"] = figures.baseline / 1e3;
  state.counters["parsed_file_bytes/item"] = parsedBytes / kItems;
}
BENCHMARK(MemoryPerExtraItem)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Take(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
