// SPDX-License-Identifier: GPL-3.0-or-later
// The fine field map over the grid: the kernel's grid per loop, then the joins and the seats.
#include "fieldreport/map/finemap.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "fieldengine/grid.h"

namespace lusrapp {

namespace {

// LUSVELD counts a clockwise polygon positive and in mA/m; the kernel counts
// counter-clockwise positive and in A/m.
constexpr float kToSuite = -1000.0f;

constexpr std::uint8_t kSeat = 1;
constexpr std::uint8_t kOnWire = 2;

double Combine(double stored, double H, Join join) {
  switch (join) {
    case Join::minus: return stored - H;
    case Join::squares: return std::sqrt(H * H + stored * stored);
    case Join::plus: break;
  }
  return stored + H;
}

// Every point marked kOnWire takes the mean of its neighbours (the eight
// around it) that are not; a point whose neighbours are all on the wire
// waits for them to be filled. What is left at the end (a grid all on the
// wire) keeps 0.
void FillOnWire(FineMap& map) {
  const std::size_t nx = map.grid.nx, ny = map.grid.ny;
  std::vector<std::size_t> open;
  for (std::size_t p = 0; p < map.seat.size(); ++p)
    if (map.seat[p] & kOnWire) open.push_back(p);
  map.onWirePoints = open.size();
  std::vector<std::pair<std::size_t, float>> filled;
  while (!open.empty()) {
    filled.clear();
    std::vector<std::size_t> still;
    for (const std::size_t p : open) {
      const std::size_t i = p % nx, j = p / nx;
      double sum = 0;
      int count = 0;
      for (int dj = -1; dj <= 1; ++dj) {
        for (int di = -1; di <= 1; ++di) {
          if ((di == 0 && dj == 0) || (i == 0 && di < 0) || (j == 0 && dj < 0) || (i + 1 == nx && di > 0) ||
              (j + 1 == ny && dj > 0))
            continue;
          const std::size_t q = (j + dj) * nx + (i + di);
          if (map.seat[q] & kOnWire) continue;
          sum += map.perAmpere[q];
          ++count;
        }
      }
      if (count > 0)
        filled.push_back({p, static_cast<float>(sum / count)});
      else
        still.push_back(p);
    }
    if (filled.empty()) break;
    for (const auto& [p, value] : filled) {
      map.perAmpere[p] = value;
      map.seat[p] &= static_cast<std::uint8_t>(~kOnWire);
    }
    open = std::move(still);
  }
  for (const std::size_t p : open) {
    map.perAmpere[p] = 0;
    map.seat[p] &= static_cast<std::uint8_t>(~kOnWire);
  }
}

}  // namespace

bool MakeGrid(const Bounds& box, double margin, double step, MapGrid& grid, double& wouldBe) {
  const double width = box.xMax - box.xMin + 2 * margin, height = box.yMax - box.yMin + 2 * margin;
  // A width that is a whole number of steps (35 m at 0.05 m) is 700 cells,
  // not 701 because of the rounding of 35 / 0.05.
  auto cells = [&](double length) { return std::max(1.0, std::ceil(length / step - 1e-9)); };
  const double nx = cells(width), ny = cells(height);
  wouldBe = nx * ny;
  if (!std::isfinite(wouldBe) || wouldBe > kMaxPoints) return false;
  grid.step = step;
  grid.nx = static_cast<std::size_t>(nx);
  grid.ny = static_cast<std::size_t>(ny);
  grid.x0 = (box.xMin + box.xMax) / 2 - (nx - 1) / 2 * step;
  grid.y0 = (box.yMin + box.yMax) / 2 - (ny - 1) / 2 * step;
  return true;
}

double FieldPerAmpereAt(const std::vector<MapLoop>& loops, double x, double y) {
  double sum = 0;
  for (std::size_t l = 0; l < loops.size(); ++l) {
    double f = 0;
    std::uint8_t onWire = 0;
    lusveld::SegmentFieldRowReference(loops[l].wire, loops[l].height, {x, y, 0, 1}, &f, &onWire);
    const double H = kToSuite * f;
    sum = l == 0 ? H : Combine(sum, H, loops[l].join);
  }
  return sum;
}

bool ComputeFineMap(const std::vector<MapLoop>& loops, std::span<const std::uint8_t> seats,
                    const MapGrid& grid, MapControl& control, FineMap& map) {
  map.grid = grid;
  map.onWirePoints = 0;
  const std::size_t nx = grid.nx, ny = grid.ny, points = grid.Points();
  map.perAmpere.assign(points, 0.0f);
  map.seat.assign(points, 0);
  const std::atomic<bool>* stop = control.stop;
  auto stopped = [stop] { return stop && stop->load(); };
  const int threads = control.threads > 0 ? control.threads : omp_get_num_procs();

  // Each loop's pass over the grid counts for its share of the map's points;
  // the shown count only grows, whichever thread ends its piece first.
  const std::size_t before = control.pointsDone.load();
  std::atomic<std::size_t> loopPoints{0};
  lusveld::GridHooks hooks;
  hooks.stop = stop;
  hooks.progress = [&](std::size_t done) {
    const std::size_t shown = before + (loopPoints.fetch_add(done) + done) / loops.size();
    std::size_t now = control.pointsDone.load();
    while (now < shown && !control.pointsDone.compare_exchange_weak(now, shown)) {
    }
  };

  // The kernel's grid is row j at y0 + j * step, as MapGrid::Y has it.
  const lusveld::FieldGrid cells{grid.x0, grid.y0, grid.step, nx, ny};
  std::vector<float> further;  // the field of a loop after the first
  std::vector<std::uint8_t> onWire(points);
  float* out = map.perAmpere.data();
  for (std::size_t l = 0; l < loops.size(); ++l) {
    if (l == 1) further.resize(points);
    const std::span<float> field = l == 0 ? std::span<float>(map.perAmpere) : std::span<float>(further);
    lusveld::SegmentFieldGrid(loops[l].wire, loops[l].height, cells, field, onWire, threads, hooks);
    if (stopped()) return false;
    const Join join = loops[l].join;
#pragma omp parallel for schedule(static) num_threads(threads)
    for (long p = 0; p < static_cast<long>(points); ++p) {
      const float H = kToSuite * field[static_cast<std::size_t>(p)];
      out[p] = l == 0 ? H : static_cast<float>(Combine(out[p], H, join));
      if (onWire[static_cast<std::size_t>(p)]) map.seat[static_cast<std::size_t>(p)] |= kOnWire;
    }
  }
  if (seats.size() == points)
    for (std::size_t p = 0; p < points; ++p)
      if (seats[p]) map.seat[p] |= kSeat;
  if (stopped()) return false;
  FillOnWire(map);
  return true;
}

bool FindMeanCurrent(const FineMap& map, bool seatsPresent, std::span<const std::uint8_t> loopInside,
                     double counterField, CurrentSearch& result) {
  double sum = 0;
  std::size_t counted = 0;
  const std::size_t points = map.perAmpere.size();
  for (std::size_t p = 0; p < points; ++p) {
    const double f = map.perAmpere[p];
    if (seatsPresent ? (map.seat[p] & kSeat) != 0 : p < loopInside.size() && loopInside[p] != 0) {
      // Both rules are I times their value at 1 A.
      sum += seatsPresent ? SeatField(f, 1, counterField) : SeenField(f, 1, counterField);
      ++counted;
    }
  }
  result.counted = counted;
  if (counted == 0 || !(sum > 0)) return false;
  // Every seen field is |I| times its value at 1 A.
  result.current = 100.0 * static_cast<double>(counted) / sum;
  return true;
}

}  // namespace lusrapp
