// SPDX-License-Identifier: GPL-3.0-or-later
// The vertical field of closed polygons of straight wire at a grid of points,
// by the vector form of Biot and Savart: for a segment A -> B seen from P at
// height h above the loop's plane, with a = A - P and b = B - P in 3-D,
//   Hz = (|a| + |b|) / (4 pi |a| |b| (|a| |b| + a.b)) * (a x b)_z   (A/m per A).
// Pure functions over arrays: no I/O, no progress, no allocation per point.
//
// Sign: z points up out of the plane, so a polygon whose corners run
// counter-clockwise in (x, y) gives a positive field inside. (LoopFieldAt counts
// the other way round and in mA/m: it gives about -1000 times this.)
//
// On the wire: a point closer than 1 mm (in 3-D, so only at heights below
// 1 mm) to a corner, or to a segment between its ends, is marked in onWire
// and its field is written as 0; the caller fills it, for instance with the
// mean of its neighbours. Every other point gets a finite field. (Within a
// micrometre of the 1 mm rim, and near a corner where the rim of the side
// meets the corner's, either answer may come.)
//
// Precision: the vectorised kernel works in float, with positions counted
// from a point near the one computed, and agrees with the double reference to
// 0.02 mA/m at 1 A or 1e-4 relative, whichever is larger, down to the loop's
// plane and a few millimetres from the wire.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace lusveld {

struct WireCorner {
  double x = 0;  // m
  double y = 0;  // m
};

// Closed polygons in the plane z = 0. Each closes by itself from its last
// corner back to its first; a first corner written again at the end is a
// side of length zero and adds nothing.
class WirePolygons {
 public:
  void Add(std::span<const WireCorner> corners);
  std::size_t PolygonCount() const { return start_.size() - 1; }
  std::size_t SegmentCount() const { return x_.size() - PolygonCount(); }

  // The walked corners: every polygon with its first corner repeated at the
  // end, polygon p at [Start(p), Start(p + 1)).
  std::size_t Start(std::size_t p) const { return start_[p]; }
  const double* X() const { return x_.data(); }
  const double* Y() const { return y_.data(); }
  const float* L2() const { return l2_.data(); }  // squared length of the side from each walked corner
  const std::size_t* Starts() const { return start_.data(); }

 private:
  std::vector<double> x_, y_;
  std::vector<float> l2_;
  std::vector<std::size_t> start_{0};
};

// One row of points (x0 + k * step, y) for k < n, at height h.
struct FieldRow {
  double x0 = 0;
  double y = 0;
  double step = 0;
  std::size_t n = 0;
};

// The field per ampere (A/m) at the points of one row: field[k] and onWire[k]
// (1 on the wire, else 0) for k < row.n. Returns the number of points on the
// wire. The kernel of the processor's best instruction set, chosen at run time.
std::size_t SegmentFieldRow(const WirePolygons& loops, double h, const FieldRow& row, float* field,
                            std::uint8_t* onWire);

// The same in double precision, one segment at a time: the reference.
std::size_t SegmentFieldRowReference(const WirePolygons& loops, double h, const FieldRow& row, double* field,
                                     std::uint8_t* onWire);

// A grid of ny rows of nx points from (x0, y0) at one step in x and y.
struct FieldGrid {
  double x0 = 0;
  double y0 = 0;
  double step = 0;
  std::size_t nx = 0;
  std::size_t ny = 0;
};

// What a caller may hang on the grid; both are looked at between pieces of
// rows only, never per point. stop, once raised, skips every piece not yet
// begun (their field and onWire are left as they were). progress is called
// with a piece's count of points when it is done, on the thread that did it.
struct GridHooks {
  const std::atomic<bool>* stop = nullptr;
  std::function<void(std::size_t)> progress;
};

// The whole grid, row after row (row j at y0 + j * step fills field[j * nx ..]),
// on `threads` threads (0: every core; OpenMP, rows handed out in pieces of
// 256 points). field and onWire hold at least nx * ny values (else
// std::length_error). Returns the number of points on the wire.
std::size_t SegmentFieldGrid(const WirePolygons& loops, double h, const FieldGrid& grid,
                             std::span<float> field, std::span<std::uint8_t> onWire, int threads,
                             const GridHooks& hooks = {});

// The instruction sets this build carries and this processor runs (Highway's
// target bits), best first; and the name of the one SegmentFieldRow uses now.
// For the tests, which run each one (hwy::SetSupportedTargetsForTest switches
// the kernel, and narrows this list too while it is in force), and the
// benchmark, which names it.
std::vector<std::int64_t> SegmentFieldTargets();
std::string SegmentFieldTargetName();

}  // namespace lusveld
