// Reading models from bytes already in memory: every model the game ships, and
// one large file near what an artist's detailed model would hold.
#include "engine/assets/model.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/low_poly_mesh.h"
#include "tools/model_catalog.h"

namespace {

// Serialises each catalogue mesh to GLB bytes in memory, so the benchmark that reads them touches
// no disk.
std::vector<std::vector<std::uint8_t>> CatalogFiles() {
  std::vector<std::vector<std::uint8_t>> files;
  for (const std::string& name : ModelCatalog::Names()) {
    LowPoly::Mesh mesh;
    // A name that fails to build is left out, so the models counter gives the number of files
    // really read.
    if (ModelCatalog::Build(name, mesh)) files.push_back(LowPoly::WriteGlb(mesh));
  }
  return files;
}

// 4,000 boxes: 144,000 vertices, 48,000 triangles.
std::vector<std::uint8_t> LargeFile() {
  LowPoly::Mesh mesh;
  for (int i = 0; i < 4000; ++i) {
    // Integer division sets the row: box 130 lands at x 2, z 2. Boxes half a unit wide on a
    // one-unit grid never touch.
    const float x = static_cast<float>(i % 64), z = static_cast<float>(i / 64);
    mesh.Box({x, 0, z}, {x + 0.5f, 1, z + 0.5f}, {0.2f, 0.6f, 0.3f, 1});
  }
  return LowPoly::WriteGlb(mesh);
}

void ReadEveryShippedModel(benchmark::State& state) {
  const auto files = CatalogFiles();
  // Bytes of one pass over the files; multiplied by the iterations at the end for throughput.
  std::int64_t bytes = 0;
  for (const auto& file : files) bytes += static_cast<std::int64_t>(file.size());
  for (auto _ : state) {
    for (const auto& file : files) {
      // A fresh model per read, so no storage carries over and freeing it is timed too.
      Engine::Model model;
      std::string error;
      if (!Engine::ReadModel(file, model, error)) state.SkipWithError(error.c_str());
      benchmark::DoNotOptimize(model.vertices.data());
    }
  }
  state.counters["models"] = static_cast<double>(files.size());
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(ReadEveryShippedModel)->Unit(benchmark::kMillisecond);

void ReadLargeModel(benchmark::State& state) {
  // Built before the loop, which keeps mesh building and GLB writing out of the timing.
  const auto file = LargeFile();
  for (auto _ : state) {
    Engine::Model model;
    std::string error;
    if (!Engine::ReadModel(file, model, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(model.vertices.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(ReadLargeModel)->Unit(benchmark::kMillisecond);

}  // namespace
