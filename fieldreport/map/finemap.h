// SPDX-License-Identifier: GPL-3.0-or-later
// The fine field map: the grid over the hall, the field of every loop at
// every point combined as LUSVELD's join combines it, the seat test, the
// points on a wire, the current for a mean of 100 mA/m, and the field an aid sees.
#pragma once
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fieldengine/kernel/segmentfield.h"
#include "fieldengine/state.h"
#include "fieldreport/map/drawing.h"
#include "loopphysics/counterfield.h"

namespace lusrapp {

// How a loop joins the field of the loops before it, as LUSVELD's join:
// added, subtracted, or the root of the sum of squares (two channels in
// quadrature).
enum class Join { plus, minus, squares };

// Points at (x0 + i step, y0 + j step), i < nx, j < ny: the centres of
// square cells covering the box.
struct MapGrid {
  double x0 = 0, y0 = 0, step = 0;
  std::size_t nx = 0, ny = 0;
  std::size_t Points() const { return nx * ny; }
  double X(std::size_t i) const { return x0 + static_cast<double>(i) * step; }
  double Y(std::size_t j) const { return y0 + static_cast<double>(j) * step; }
};

inline constexpr double kMaxPoints = 50e6;

// The cells of size step over box widened by margin on every side, centred
// on it (a side of zero length still gets one cell). False when there would
// be more than kMaxPoints points; wouldBe then holds how many.
bool MakeGrid(const Bounds& box, double margin, double step, MapGrid& grid, double& wouldBe);

struct MapLoop {
  lusveld::WirePolygons wire;
  double height = 1.2;     // m above the loop's plane
  Join join = Join::plus;  // how it joins the loops before it (ignored for the first)
};

// Per point of the grid (row j at [j nx, (j + 1) nx)).
struct FineMap {
  MapGrid grid;
  std::vector<float> perAmpere;    // mA/m at 1 A, LUSVELD's sign (clockwise positive inside)
  std::vector<std::uint8_t> seat;  // 1 inside a seat area of the first file
  std::size_t onWirePoints = 0;    // points within 1 mm of a wire, filled from their neighbours
};

// Work shared with the progress display and the interrupt: points of the
// map done so far (each loop's share counted as a part of a point), a flag
// that stops the computation at the next piece of a row, and the threads
// every parallel loop of the map runs on (0: every core).
struct MapControl {
  std::atomic<std::size_t> pointsDone{0};
  const std::atomic<bool>* stop = nullptr;
  int threads = 0;
};

// Fills map (perAmpere, seat, onWirePoints) for the grid: loop 0 alone, each
// further loop combined with the field so far (+, -, or the root of the sum
// of squares), each at its own height; a point is in a seat where seats (one
// entry per grid point, empty when the file has no seat areas) is not 0.
// Points within 1 mm of a wire get the mean of their neighbours. False when
// stopped. Each loop is one pass of the kernel's grid (SegmentFieldGrid);
// joined loops hold one more field of the grid's size while they are combined.
bool ComputeFineMap(const std::vector<MapLoop>& loops, std::span<const std::uint8_t> seats,
                    const MapGrid& grid, MapControl& control, FineMap& map);

// The field per ampere (mA/m, LUSVELD's sign) at one point of the joined
// loops, each at its own height, as the map holds it at a grid point but
// anywhere (double precision; 0 on a wire).
double FieldPerAmpereAt(const std::vector<MapLoop>& loops, double x, double y);

// The field an aid sees at current I (A) from a field per ampere f (mA/m):
// the magnitude less the counter-field (c mA/m per A), never below 0, for
// the counter-field only ever weakens a field.
inline double SeenField(double f, double I, double c) {
  const double seen = std::fabs(I * f) - c * std::fabs(I);
  return seen > 0 ? seen : 0;
}

// The field a seat point counts with in LUSVELD's statistics of a file with
// seat areas: the magnitude of the corrected field, as LUSVELD has it.
inline double SeatField(double f, double I, double c) {
  const double corrected = physics::CounterFieldCorrected(I * f, c, I);
  return corrected < 0 ? -corrected : corrected;
}

// The current for a mean field of 100 mA/m: over the seat points by
// LUSVELD's rule (SeatField) when there are seat areas, else over the points
// inside the loops (loopInside, one entry per grid point) by the field an
// aid sees. False when there is nothing to average or the mean is 0 (no
// current gives 100 mA/m).
struct CurrentSearch {
  double current = 0;       // A
  std::size_t counted = 0;  // points averaged
};
bool FindMeanCurrent(const FineMap& map, bool seatsPresent, std::span<const std::uint8_t> loopInside,
                     double counterField, CurrentSearch& result);

}  // namespace lusrapp
