// SPDX-License-Identifier: GPL-3.0-or-later
// The loop field engine against the clock: one polygon walk, the first grid
// pass over a full grid, a max-search sweep over the stored table, and a plain
// single-precision loop over the same segments and points as the yardstick.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>

#include "fieldengine/field.h"
#include "fieldengine/grid.h"
#include "fieldengine/map.h"
#include "fieldengine/state.h"
#include "lusveld/commands/enginescreen.h"
#include "lusveld/commands/lusveld.h"
#include "support/script.h"

// Every allocation of the program is counted, so the grid pass can show it
// makes none. (GCC takes the malloc/free pair behind our own operator new for
// a mismatch; it is the pair we mean.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kCorners = 1990;

// A hall of 35 m by 20 m, seated throughout, inside an elliptic loop of 1990
// corners (semi-axes 18 m and 11 m around (17.5, 10)), laid clockwise.
struct Hall {
  con::Console console{std::make_unique<con::ScriptBackend>()};
  std::unique_ptr<lusveld::Lusveld> lv = std::make_unique<lusveld::Lusveld>(console);

  Hall() {
    auto& rows = lv->loop.rows;
    for (int k = 0; k < kCorners; ++k) {
      const double a = -2 * std::numbers::pi * k / kCorners;
      rows[k + 1] = {static_cast<float>(17.5 + 18 * std::cos(a)), static_cast<float>(10 + 11 * std::sin(a))};
    }
    rows[kCorners + 1] = rows[1];
    int r = kCorners + 2;
    for (auto p : {lusveld::Point{0, 0}, {0, 20}, {35, 20}, {35, 0}, {0, 0}}) rows[r++] = p;
    rows[r] = {999, 999};
    lv->loop.loopRowCount = kCorners + 1;
    lv->loop.extraRowCount = 5;
    lusveld::LoadDefaultTable(*lv);
    lusveld::DeriveGrid(*lv);
    lusveld::ClearResults(*lv, lusveld::ClearFields::clear);
    lusveld::SummariseLoop(*lv);
  }
};

void BM_LoopFieldAt(benchmark::State& state) {
  Hall hall;
  float X = 3.25f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lusveld::LoopFieldAt(*hall.lv, X, 7.5f, 1.2f, 1));
  }
  state.counters["segments/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kCorners, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoopFieldAt);

void BM_FirstGridPass(benchmark::State& state) {
  Hall hall;
  const lusveld::PassHooks hooks = lusveld::ScreenHooks(*hall.lv);
  long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lusveld::ClearResults(*hall.lv, lusveld::ClearFields::clear);  // fields and marks gone
    state.ResumeTiming();
    const long before = allocations.load();
    // As the program runs it: the keyboard polled and every row drawn.
    benchmark::DoNotOptimize(lusveld::GridPass(*hall.lv, 1, hooks));
    allocated += allocations.load() - before;
  }
  state.counters["points"] = hall.lv->results.pointCount;
  state.counters["allocs/pass"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstGridPass)->Unit(benchmark::kMillisecond);

// The max search of the field computation without its screen output: coarse
// steps of 0.05 A at stride 6 until the mean passes 90 mA/m, then steps of
// It / percentage at stride 1 until the mean passes the upper limit.
void BM_MaxSearchSweep(benchmark::State& state) {
  Hall hall;
  lusveld::GridPass(*hall.lv, 1);
  int trials = 0;
  for (auto _ : state) {
    trials = 0;
    int stride = 6;
    float best = -1;
    for (float It = 0; It < 1000;) {
      const lusveld::Statistics s = lusveld::StatisticsAtCurrent(*hall.lv, It, stride);
      ++trials;
      if (s.percentage > best) best = s.percentage;
      float dI = 0.05f;
      if (s.mean > 90 && s.percentage > 0) dI = It / s.percentage;
      if (s.mean > 90) stride = 1;
      if (s.mean > hall.lv->design.upperLimit) break;
      It += dI;
    }
    benchmark::DoNotOptimize(best);
  }
  state.counters["trials"] = trials;
}
BENCHMARK(BM_MaxSearchSweep)->Unit(benchmark::kMillisecond);

// The yardstick: the field of the same 1990 segments at the same 1400 points,
// written as plainly as the physics goes (projection on the segment, signed
// distance), in single precision, with nothing around it.
void BM_PlainLoop(benchmark::State& state) {
  Hall hall;
  const auto& rows = hall.lv->loop.rows;
  const lusveld::MeasuringField& f = hall.lv->field;
  const float h = 1.2f;
  for (auto _ : state) {
    float total = 0;
    for (int r = 1; r <= f.rows; ++r) {
      for (int c = 1; c <= f.columns; ++c) {
        const float X = f.columnX[c], Y = f.rowY[r];
        float sum = 0;
        for (int k = 1; k <= kCorners; ++k) {
          const float x0 = rows[k].x, y0 = rows[k].y, x1 = rows[k + 1].x, y1 = rows[k + 1].y;
          const float dx = x1 - x0, dy = y1 - y0;
          const float L = std::sqrt(dx * dx + dy * dy);
          const float px = X - x0, py = Y - y0;
          const float s = (px * dx + py * dy) / L;
          const float d = (px * dy - py * dx) / L;  // > 0 right of the segment
          const float D2 = h * h + d * d;
          sum += d * (s / std::sqrt(D2 + s * s) + (L - s) / std::sqrt(D2 + (L - s) * (L - s))) / D2;
        }
        total += sum * 250 / 3.1415f;
      }
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
