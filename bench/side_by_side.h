#pragma once
// Runs the project's code and its baseline in turns, several rounds each, and
// reports the medians of CPU time per operation and their ratio: on a shared machine a ratio
// of interleaved medians holds where absolute times do not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace SideBySide {

struct Figures {
  double project = 0;   // ns per operation, median of the rounds
  double baseline = 0;  // ns per operation, median of the rounds
  double Ratio() const { return baseline > 0 ? project / baseline : 0; }
};

// This thread's CPU time: other processes' load does not count.
inline double ThreadNanos() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

template <class F>
double NanosPerOp(F& run, int ops) {
  const double start = ThreadNanos();
  for (int i = 0; i < ops; ++i) run();
  return (ThreadNanos() - start) / ops;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// One round's two measurements, {project's, baseline's}: the project goes first in
// even rounds and second in odd ones, so neither always finds the caches the other left.
template <class P, class B>
auto InTurns(int round, P&& project, B&& baseline) {
  if (round % 2 == 0) {
    auto p = project();
    return std::pair{std::move(p), baseline()};
  }
  auto b = baseline();
  return std::pair{project(), std::move(b)};
}

// `ops` calls of each per round, `rounds` rounds, the two alternating.
template <class P, class B>
Figures Measure(P&& project, B&& baseline, int ops, int rounds = 7) {
  std::vector<double> p, b;
  for (int r = 0; r < rounds; ++r) {
    const auto [projectNs, baselineNs] = InTurns(
        r, [&] { return NanosPerOp(project, ops); }, [&] { return NanosPerOp(baseline, ops); });
    p.push_back(projectNs);
    b.push_back(baselineNs);
  }
  return {Median(p), Median(b)};
}

inline void Report(benchmark::State& state, const Figures& f, const char* unit = "ns") {
  state.counters[std::string("project_") + unit] = f.project;
  state.counters[std::string("baseline_") + unit] = f.baseline;
  state.counters["ratio"] = f.Ratio();
}

}  // namespace SideBySide
