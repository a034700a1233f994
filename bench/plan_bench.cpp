// SPDX-License-Identifier: GPL-3.0-or-later
// lusplan's search against the clock: a 30 x 20 m hall with two seat blocks,
// every kind searched as lusplan searches it (coarse grid, the winner
// refined), beside the plain baseline that judges every candidate at the
// report's fine step of 0.05 m. Counter: the baseline's time over the search's.
#include <benchmark/benchmark.h>

#include <chrono>

#include "lusplan/search.h"

namespace {

const lusplan::Hall kHall = {
    {{0, 0}, {30, 0}, {30, 20}, {0, 20}},
    {{{2, 2}, {14, 2}, {14, 18}, {2, 18}}, {{16, 2}, {28, 2}, {28, 18}, {16, 18}}},
};

double SearchAll(double step) {
  lusplan::Settings s;
  s.coarseStep = step;
  double sum = 0;
  for (lusplan::Kind k : lusplan::kKinds) {
    std::string why;
    const std::optional<lusplan::Found> f = lusplan::Search(k, kHall, s, 0.5, why);
    if (f) sum += f->score.share;
  }
  return sum;
}

double baselineSeconds = 0;

void BM_EveryCandidateAtTheFineStep(benchmark::State& state) {
  std::chrono::duration<double> spent{};
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(SearchAll(0.05));
    spent += std::chrono::steady_clock::now() - t0;
  }
  baselineSeconds = spent.count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EveryCandidateAtTheFineStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SearchAsLusplanDoes(benchmark::State& state) {
  std::chrono::duration<double> spent{};
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(SearchAll(0.2));
    spent += std::chrono::steady_clock::now() - t0;
  }
  const double seconds = spent.count() / static_cast<double>(state.iterations());
  if (baselineSeconds > 0) state.counters["x_baseline"] = baselineSeconds / seconds;
}
BENCHMARK(BM_SearchAsLusplanDoes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
