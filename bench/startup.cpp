// Process start to the first frame of Level1 (`eater run --headless --scene
// Level1 --frames 1`, to its exit), next to the same libraries stepping an
// empty world once; both on a data folder a first run already filled.
// Interleaved runs, medians of five, CPU of the child (user + system) and wall
// time. Target: the ratio of each at most 1.5.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/side_by_side.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

struct Run {
  double cpuMs = 0;
  double wallMs = 0;
  bool ok = false;
};

double Millis(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// One child process from spawn to exit, its output discarded.
Run Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      run.cpuMs = Millis(usage.ru_utime) + Millis(usage.ru_stime);
      run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&files);
  return run;
}

void ProcessStartToFirstFrameOfLevel1(benchmark::State& state) {
  Testing::TempDir gameData, emptyData;
  const std::string game = gameData.Path().string(), empty = emptyData.Path().string();
  auto project = [&] {
    return Spawn({ZEMBRA_EATER_EXE, "run", "--headless", "--scene", "Level1", "--frames", "1", "--data-dir", game});
  };
  auto baseline = [&] { return Spawn({ZEMBRA_EMPTY_WORLD_EXE, empty}); };
  constexpr int kRounds = 5;
  for (auto _ : state) {
    // The first runs create the stores and warm the file cache.
    if (!project().ok || !baseline().ok) {
      state.SkipWithError("a child process failed");
      return;
    }
    std::vector<double> projectCpu, projectWall, baselineCpu, baselineWall;
    for (int round = 0; round < kRounds; ++round) {
      const auto [p, b] = SideBySide::InTurns(round, project, baseline);
      if (!p.ok || !b.ok) {
        state.SkipWithError("a child process failed");
        return;
      }
      projectCpu.push_back(p.cpuMs);
      projectWall.push_back(p.wallMs);
      baselineCpu.push_back(b.cpuMs);
      baselineWall.push_back(b.wallMs);
    }
    state.counters["project_cpu_ms"] = SideBySide::Median(projectCpu);
    state.counters["baseline_cpu_ms"] = SideBySide::Median(baselineCpu);
    state.counters["cpu_ratio"] = SideBySide::Median(projectCpu) / std::max(SideBySide::Median(baselineCpu), 1e-3);
    state.counters["project_wall_ms"] = SideBySide::Median(projectWall);
    state.counters["baseline_wall_ms"] = SideBySide::Median(baselineWall);
    state.counters["wall_ratio"] = SideBySide::Median(projectWall) / std::max(SideBySide::Median(baselineWall), 1e-3);
  }
}
BENCHMARK(ProcessStartToFirstFrameOfLevel1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
