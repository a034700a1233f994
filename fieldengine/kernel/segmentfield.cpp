// SPDX-License-Identifier: GPL-3.0-or-later
// The segment field kernel. This file is compiled once per instruction set
// (Highway's foreach_target includes it again for each); the parts under
// HWY_ONCE exist once and choose the set at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "fieldengine/kernel/segmentfield.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "fieldengine/kernel/segmentfield.h"

HWY_BEFORE_NAMESPACE();
namespace lusveld {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Points per block: kBlock vectors side by side share each corner's loads and
// broadcasts, and give the processor independent chains to overlap (8 was the
// fastest of 1 to 16 on AVX2; the corner arrays stay in the first-level cache).
constexpr int kBlock = 8;

// Per segment, with ia = 2/|a| and ib = 2/|b| (the Newton step's factor 2 kept),
// p = ia ib, s = ia + ib, the field times 8 pi is
//   s p cz / (4 + dot p)               when a.b >= 0, and
//   s cz (4 - dot p) / (cross2 p)      when a.b < 0,
// the second being the first with |a||b| + a.b written as
// |a x b|^2 / (|a||b| - a.b), so that no difference of near equals is left
// where P sees the segment under an angle near 180 degrees.
// kLow: the height is below 1 mm, so points can lie on the wire; they are
// marked and their field set to 0.
template <bool kLow>
void RowKernel(const double* cx, const double* cy, const float* l2, const std::size_t* start,
               std::size_t polygons, float h2, double Y, double x0, double step, std::size_t n, float* field,
               std::uint8_t* onWire) {
  const hn::ScalableTag<float> d;
  using V = hn::Vec<decltype(d)>;
  using M = hn::Mask<decltype(d)>;
  const std::size_t N = hn::Lanes(d);
  constexpr std::size_t kMaxLanes = HWY_MAX_BYTES / sizeof(float);
  const V three = hn::Set(d, 3.0f), four = hn::Set(d, 4.0f), zero = hn::Zero(d);
  const V wireR2 = hn::Set(d, 1e-6f);
  const float h2x4 = 4 * h2;
  const float scale = static_cast<float>(1 / (8 * std::numbers::pi));

  // 2/sqrt(r2): the estimate and one Newton step, which lands on about 23 bits.
  auto inverse2 = [&](V r2) HWY_ATTR {
    const V y = hn::ApproximateReciprocalSqrt(r2);
    return hn::Mul(y, hn::NegMulAdd(r2, hn::Mul(y, y), three));
  };

  for (std::size_t k0 = 0; k0 < n; k0 += kBlock * N) {
    // Positions count from the block's middle: a float then holds A - P to a
    // part in 1e7 of |A - P| (and of the block's width) rather than of the
    // hall's size, which matters a few centimetres from the wire.
    const double ox = x0 + static_cast<double>(k0 + kBlock * N / 2) * step;
    alignas(64) float xs[kBlock * kMaxLanes];
    for (std::size_t q = 0; q < kBlock * N; ++q) {
      const std::size_t k = k0 + q < n ? k0 + q : n - 1;  // the tail repeats the last point
      xs[q] = static_cast<float>(x0 + static_cast<double>(k) * step - ox);
    }
    V X[kBlock], sum[kBlock];
    M wire[kBlock];
    for (int u = 0; u < kBlock; ++u) {
      X[u] = hn::Load(d, xs + u * N);
      sum[u] = zero;
      wire[u] = hn::Lt(zero, zero);
    }
    for (std::size_t p = 0; p < polygons; ++p) {
      const std::size_t first = start[p], last = start[p + 1] - 1;  // last repeats first
      float ay = static_cast<float>(cy[first] - Y);
      V ax[kBlock], ia[kBlock];
      {
        const V cya = hn::Set(d, ay * ay + h2), Ax = hn::Set(d, static_cast<float>(cx[first] - ox));
        for (int u = 0; u < kBlock; ++u) {
          ax[u] = hn::Sub(Ax, X[u]);
          const V r2 = hn::MulAdd(ax[u], ax[u], cya);
          if constexpr (kLow) wire[u] = hn::Or(wire[u], hn::Lt(r2, wireR2));
          ia[u] = inverse2(r2);
        }
      }
      V ayv = hn::Set(d, ay);
      for (std::size_t k = first + 1; k <= last; ++k) {
        const float by = static_cast<float>(cy[k] - Y);
        const V byv = hn::Set(d, by), cyb = hn::Set(d, by * by + h2), ks = hn::Set(d, ay * by + h2);
        const V Bx = hn::Set(d, static_cast<float>(cx[k] - ox));
        // Only when the ball over the segment reaches this row can a.b < 0.
        const float mid = ay + by;
        const bool nearSide = mid * mid + h2x4 < l2[k - 1];
        for (int u = 0; u < kBlock; ++u) {
          const V bx = hn::Sub(Bx, X[u]);
          const V r2 = hn::MulAdd(bx, bx, cyb);
          if constexpr (kLow) wire[u] = hn::Or(wire[u], hn::Lt(r2, wireR2));
          const V ib = inverse2(r2);
          const V cz = hn::MulSub(ax[u], byv, hn::Mul(ayv, bx));
          const V dot = hn::MulAdd(ax[u], bx, ks);
          const V pp = hn::Mul(ia[u], ib);
          const V num = hn::Mul(hn::Mul(hn::Add(ia[u], ib), cz), pp);
          V term = hn::Div(num, hn::MulAdd(dot, pp, four));
          if (nearSide) {
            const M behind = hn::Lt(dot, zero);
            const V cross2 = hn::MulAdd(cz, cz, hn::Set(d, h2 * l2[k - 1]));
            const V stable = hn::Div(hn::Mul(hn::Mul(hn::Add(ia[u], ib), cz), hn::NegMulAdd(dot, pp, four)),
                                     hn::Mul(cross2, pp));
            term = hn::IfThenElse(behind, stable, term);
            if constexpr (kLow) {
              wire[u] = hn::Or(wire[u], hn::And(behind, hn::Lt(cross2, hn::Set(d, 1e-6f * l2[k - 1]))));
            }
          }
          sum[u] = hn::Add(sum[u], term);
          ax[u] = bx;
          ia[u] = ib;
        }
        ay = by;
        ayv = byv;
      }
    }
    alignas(64) float out[kBlock * kMaxLanes];
    alignas(64) float marks[kBlock * kMaxLanes];
    for (int u = 0; u < kBlock; ++u) {
      V s = hn::Mul(sum[u], hn::Set(d, scale));
      if constexpr (kLow) {
        s = hn::IfThenZeroElse(wire[u], s);
        hn::Store(hn::IfThenElseZero(wire[u], hn::Set(d, 1.0f)), d, marks + u * N);
      }
      hn::Store(s, d, out + u * N);
    }
    const std::size_t count = n - k0 < kBlock * N ? n - k0 : kBlock * N;
    std::memcpy(field + k0, out, count * sizeof(float));
    for (std::size_t q = 0; q < count; ++q) onWire[k0 + q] = kLow && marks[q] != 0 ? 1 : 0;
  }
}

void SegmentFieldRowTarget(const double* cx, const double* cy, const float* l2, const std::size_t* start,
                           std::size_t polygons, float h2, double Y, double x0, double step, std::size_t n,
                           float* field, std::uint8_t* onWire) {
  if (h2 < 1e-6f) {
    RowKernel<true>(cx, cy, l2, start, polygons, h2, Y, x0, step, n, field, onWire);
  } else {
    RowKernel<false>(cx, cy, l2, start, polygons, h2, Y, x0, step, n, field, onWire);
  }
}

const char* TargetNameHere() { return hwy::TargetName(HWY_TARGET); }

}  // namespace HWY_NAMESPACE
}  // namespace lusveld
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <algorithm>
#include <stdexcept>

#include <omp.h>

namespace lusveld {

HWY_EXPORT(SegmentFieldRowTarget);
HWY_EXPORT(TargetNameHere);

void WirePolygons::Add(std::span<const WireCorner> corners) {
  if (corners.empty()) return;
  for (std::size_t k = 0; k <= corners.size(); ++k) {
    const WireCorner& c = corners[k % corners.size()];
    x_.push_back(c.x);
    y_.push_back(c.y);
  }
  // Squared side lengths, per walked corner (the side that starts there).
  l2_.resize(x_.size());
  for (std::size_t k = start_.back(); k + 1 < x_.size(); ++k) {
    const double dx = x_[k + 1] - x_[k], dy = y_[k + 1] - y_[k];
    l2_[k] = static_cast<float>(dx * dx + dy * dy);
  }
  l2_.back() = 0;
  start_.push_back(x_.size());
}

std::size_t SegmentFieldRow(const WirePolygons& loops, double h, const FieldRow& row, float* field,
                            std::uint8_t* onWire) {
  if (row.n == 0) return 0;
  HWY_DYNAMIC_DISPATCH(SegmentFieldRowTarget)
  (loops.X(), loops.Y(), loops.L2(), loops.Starts(), loops.PolygonCount(), static_cast<float>(h * h), row.y,
   row.x0, row.step, row.n, field, onWire);
  return static_cast<std::size_t>(std::count(onWire, onWire + row.n, std::uint8_t{1}));
}

std::size_t SegmentFieldRowReference(const WirePolygons& loops, double h, const FieldRow& row, double* field,
                                     std::uint8_t* onWire) {
  const double h2 = h * h;
  const double* X = loops.X();
  const double* Y = loops.Y();
  std::size_t marked = 0;
  for (std::size_t j = 0; j < row.n; ++j) {
    const double px = row.x0 + static_cast<double>(j) * row.step, py = row.y;
    double sum = 0;
    bool wire = false;
    for (std::size_t p = 0; p < loops.PolygonCount(); ++p) {
      for (std::size_t k = loops.Start(p); k + 1 < loops.Start(p + 1); ++k) {
        const double ax = X[k] - px, ay = Y[k] - py, bx = X[k + 1] - px, by = Y[k + 1] - py;
        const double ra = std::sqrt(ax * ax + ay * ay + h2), rb = std::sqrt(bx * bx + by * by + h2);
        const double cz = ax * by - ay * bx;
        const double dot = ax * bx + ay * by + h2;
        const double rr = ra * rb;
        const double lx = bx - ax, ly = by - ay, l2 = lx * lx + ly * ly;
        if (ra < 1e-3 || rb < 1e-3) wire = true;
        double den;
        if (dot >= 0) {
          den = rr * (rr + dot);
        } else {
          const double cross2 = cz * cz + h2 * l2;  // |a x b|^2
          if (cross2 < 1e-6 * l2) wire = true;
          den = rr * cross2 / (rr - dot);
        }
        if (!wire) sum += (ra + rb) * cz / den;
      }
    }
    field[j] = wire ? 0 : sum / (4 * std::numbers::pi);
    onWire[j] = wire ? 1 : 0;
    marked += wire ? 1 : 0;
  }
  return marked;
}

std::size_t SegmentFieldGrid(const WirePolygons& loops, double h, const FieldGrid& grid,
                             std::span<float> field, std::span<std::uint8_t> onWire, int threads,
                             const GridHooks& hooks) {
  const std::size_t nx = grid.nx, ny = grid.ny;
  if (field.size() < nx * ny || onWire.size() < nx * ny) {
    throw std::length_error("SegmentFieldGrid: field or onWire holds fewer than nx * ny values");
  }
  if (threads <= 0) threads = omp_get_num_procs();
  // Rows go out in pieces of 256 points (a whole number of the widest
  // kernel's blocks), so that the last pieces even out the threads' ends.
  constexpr std::size_t kPiece = 256;
  const std::size_t pieces = (nx + kPiece - 1) / kPiece;
  std::size_t marked = 0;
  const long tasks = static_cast<long>(ny * pieces);
#pragma omp parallel for schedule(dynamic) num_threads(threads) reduction(+ : marked)
  for (long t = 0; t < tasks; ++t) {
    // OpenMP lets no loop be left early: after a stop the rest are skipped.
    if (hooks.stop && hooks.stop->load(std::memory_order_relaxed)) continue;
    const std::size_t r = static_cast<std::size_t>(t) / pieces,
                      first = static_cast<std::size_t>(t) % pieces * kPiece;
    const FieldRow row{grid.x0 + static_cast<double>(first) * grid.step,
                       grid.y0 + static_cast<double>(r) * grid.step, grid.step, std::min(kPiece, nx - first)};
    marked += SegmentFieldRow(loops, h, row, field.data() + r * nx + first, onWire.data() + r * nx + first);
    if (hooks.progress) hooks.progress(row.n);
  }
  return marked;
}

std::vector<std::int64_t> SegmentFieldTargets() {
  std::vector<std::int64_t> targets;
  for (std::int64_t t = hwy::SupportedTargets() & HWY_TARGETS; t != 0; t &= t - 1) targets.push_back(t & -t);
  return targets;
}

std::string SegmentFieldTargetName() { return HWY_DYNAMIC_DISPATCH(TargetNameHere)(); }

}  // namespace lusveld
#endif  // HWY_ONCE
