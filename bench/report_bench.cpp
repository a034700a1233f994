// SPDX-License-Identifier: GPL-3.0-or-later
// The design report of the worst case against the clock: an elliptic loop of
// 1990 corners (semi-axes 17 m and 9.5 m around (17.5, 10)) over one seat
// rectangle (0, 0)-(35, 20), margin 3 m, step 0.05 m (820 x 520 points), at
// the listening and the standing height. The fine maps are made once; what is
// timed is the report's own work: filling it (verdict, overspill, section)
// and drawing it as PDF and as PNG. Counter: the PDF's size.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "fieldreport/design/designreport.h"
#include "fieldreport/drawing/report.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/map/finemap.h"

namespace {

constexpr int kCorners = 1990;

struct WorstCase {
  lusrapp::Options options;
  lusrapp::LoopDrawing drawing;
  lusrapp::FineMap listening, standing;
  lusrapp::DesignInput input;

  WorstCase() {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("report_bench_" + std::to_string(::getpid()) + ".lus");
    {
      std::ofstream f(file);
      for (int k = 0; k <= kCorners; ++k) {
        const double a = 2 * std::numbers::pi * (k % kCorners) / kCorners;
        f << 17.5 + 17 * std::cos(a) << "," << 10 + 9.5 * std::sin(a) << "\r\n";
      }
      f << "0,0\r\n0,20\r\n35,20\r\n35,0\r\n0,0\r\n999,999\r\n";
    }
    std::string error;
    if (!lusrapp::ReadDrawing(file.string(), drawing, error)) throw std::runtime_error(error);
    std::filesystem::remove(file);
    lusrapp::MapGrid grid;
    double n = 0;
    lusrapp::MakeGrid(drawing.extent, 3, 0.05, grid, n);
    std::vector<lusrapp::MapLoop> loops(1);
    loops[0].wire.Add(drawing.loop);
    for (double h : {1.2, 1.7}) {
      loops[0].height = h;
      lusrapp::MapControl control;
      lusrapp::ComputeFineMap(loops, lusrapp::SeatMaskOf(drawing, grid), grid, control,
                              h == 1.2 ? listening : standing);
    }
    input.options = &options;
    input.first = &drawing;
    input.heights = {1.2};
    input.listening = &listening;
    input.standing = &standing;
    input.current = 2;
    input.currentSource = "opgegeven met --stroom";
    input.section.at = 10;
    input.date = "22-12-2026";
    input.version = "bench";
  }
};

const WorstCase& Worst() {
  static const WorstCase w;
  return w;
}

void BM_FillReport(benchmark::State& state) {
  const WorstCase& w = Worst();
  for (auto _ : state) benchmark::DoNotOptimize(lusrapp::MakeDesignReport(w.input));
}
BENCHMARK(BM_FillReport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderPdf(benchmark::State& state) {
  const lusrapp::Report r = lusrapp::MakeDesignReport(Worst().input);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = lusrapp::RenderPdf(r).size();
  state.counters["pdf_MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_RenderPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderPng150(benchmark::State& state) {
  const lusrapp::Report r = lusrapp::MakeDesignReport(Worst().input);
  for (auto _ : state) benchmark::DoNotOptimize(lusrapp::RenderPng(r, 150));
}
BENCHMARK(BM_RenderPng150)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
