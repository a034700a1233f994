// SPDX-License-Identifier: GPL-3.0-or-later
// The segment field kernel against the clock, in its worst case: an elliptic
// loop of 1990 corners (semi-axes 17 m and 9.5 m around (17.5, 10)) over a
// seated hall of 35 m by 20 m at a step of 0.05 m (700 x 400 points), at 1.2 m.
// Beside it, as the yardstick, a plain scalar loop in double over the same
// points and segments. Counters: segment evaluations a second, the kernel's
// gain over the yardstick, and how near n threads come to n x one core.
// The kernel runs as lusrapp runs it: the tiled grid with its hooks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

#include "fieldengine/kernel/segmentfield.h"

namespace {

constexpr int kCorners = 1990;
constexpr double kHeight = 1.2;
const lusveld::FieldGrid kGrid{0.025, 0.025, 0.05, 700, 400};  // cell centres over (0,0)-(35,20)

// The hooks as lusrapp's fine map hangs them on the grid: a stop flag and a
// count of the points done, so that the time is the program's own.
lusveld::GridHooks ProgramHooks() {
  static const std::atomic<bool> stop{false};
  static std::atomic<std::size_t> done{0};
  lusveld::GridHooks hooks;
  hooks.stop = &stop;
  hooks.progress = [](std::size_t n) { done.fetch_add(n, std::memory_order_relaxed); };
  return hooks;
}

const lusveld::WirePolygons& Ellipse() {
  static const lusveld::WirePolygons loops = [] {
    std::vector<lusveld::WireCorner> corners;
    for (int k = 0; k < kCorners; ++k) {
      const double a = 2 * std::numbers::pi * k / kCorners;
      corners.push_back({17.5 + 17 * std::cos(a), 10 + 9.5 * std::sin(a)});
    }
    lusveld::WirePolygons w;
    w.Add(corners);
    return w;
  }();
  return loops;
}

constexpr double kEvaluations = 700.0 * 400.0 * kCorners;
double baselineRate = 0;  // evaluations a second of the yardstick, once it has run
double oneCoreRate = 0;   // and of the kernel on one core

// Evaluations a second over the timed iterations (the wall clock).
struct Rate {
  std::chrono::steady_clock::duration spent{};
  double Of(benchmark::State& state) const {
    return kEvaluations * static_cast<double>(state.iterations()) /
           std::chrono::duration<double>(spent).count();
  }
};

void BM_ScalarDoubleBaseline(benchmark::State& state) {
  const lusveld::WirePolygons& loops = Ellipse();
  std::vector<double> cx(loops.X(), loops.X() + kCorners + 1), cy(loops.Y(), loops.Y() + kCorners + 1);
  const double h2 = kHeight * kHeight;
  Rate rate;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    double total = 0;
    for (std::size_t j = 0; j < kGrid.ny; ++j) {
      const double py = kGrid.y0 + static_cast<double>(j) * kGrid.step;
      for (std::size_t i = 0; i < kGrid.nx; ++i) {
        const double px = kGrid.x0 + static_cast<double>(i) * kGrid.step;
        double sum = 0;
        for (int k = 0; k < kCorners; ++k) {
          const double ax = cx[k] - px, ay = cy[k] - py, bx = cx[k + 1] - px, by = cy[k + 1] - py;
          const double ra = std::sqrt(ax * ax + ay * ay + h2), rb = std::sqrt(bx * bx + by * by + h2);
          const double dot = ax * bx + ay * by + h2;
          sum += (ra + rb) * (ax * by - ay * bx) / (ra * rb * (ra * rb + dot));
        }
        total += sum / (4 * std::numbers::pi);
      }
    }
    benchmark::DoNotOptimize(total);
    rate.spent += std::chrono::steady_clock::now() - t0;
  }
  baselineRate = rate.Of(state);
  state.counters["evals/s"] = baselineRate;
}
BENCHMARK(BM_ScalarDoubleBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KernelOneCore(benchmark::State& state) {
  const lusveld::WirePolygons& loops = Ellipse();
  std::vector<float> field(kGrid.nx * kGrid.ny);
  std::vector<std::uint8_t> onWire(field.size());
  const lusveld::GridHooks hooks = ProgramHooks();
  Rate rate;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(lusveld::SegmentFieldGrid(loops, kHeight, kGrid, field, onWire, 1, hooks));
    benchmark::ClobberMemory();
    rate.spent += std::chrono::steady_clock::now() - t0;
  }
  state.SetLabel(lusveld::SegmentFieldTargetName());
  oneCoreRate = rate.Of(state);
  state.counters["evals/s"] = oneCoreRate;
  if (baselineRate > 0) state.counters["x_baseline"] = oneCoreRate / baselineRate;
}
BENCHMARK(BM_KernelOneCore)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// On several threads; 0 is every core. The last counter is the gain over one
// core divided by the thread count (1 is perfect scaling).
void BM_KernelThreads(benchmark::State& state) {
  const lusveld::WirePolygons& loops = Ellipse();
  const int threads = static_cast<int>(state.range(0));
  std::vector<float> field(kGrid.nx * kGrid.ny);
  std::vector<std::uint8_t> onWire(field.size());
  const lusveld::GridHooks hooks = ProgramHooks();
  Rate rate;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(lusveld::SegmentFieldGrid(loops, kHeight, kGrid, field, onWire, threads, hooks));
    benchmark::ClobberMemory();
    rate.spent += std::chrono::steady_clock::now() - t0;
  }
  state.SetLabel(lusveld::SegmentFieldTargetName());
  const double used = threads > 0 ? threads : std::thread::hardware_concurrency();
  const double manyRate = rate.Of(state);
  state.counters["threads"] = used;
  state.counters["evals/s"] = manyRate;
  if (oneCoreRate > 0) state.counters["of_threads_x_one"] = manyRate / (used * oneCoreRate);
}
BENCHMARK(BM_KernelThreads)
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
