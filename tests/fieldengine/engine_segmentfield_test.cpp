// SPDX-License-Identifier: GPL-3.0-or-later
// The segment field kernel: its double reference against independent physics
// (a rectangle's closed form, a circle on its axis, a numerical Biot and
// Savart integration, the worked rectangle values), the suite's LoopFieldAt,
// and every instruction set this machine runs against the reference; points
// on the wire, rows of every length, and the grid on several threads.
#include <gtest/gtest.h>

#include <hwy/targets.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "fieldengine/field.h"
#include "fieldengine/kernel/segmentfield.h"
#include "fieldengine/state.h"

namespace {

using lusveld::FieldGrid;
using lusveld::FieldRow;
using lusveld::WireCorner;
using lusveld::WirePolygons;
using Corners = std::vector<WireCorner>;

constexpr double kPi = std::numbers::pi;

WirePolygons Loops(std::initializer_list<Corners> polygons) {
  WirePolygons w;
  for (const Corners& c : polygons) w.Add(c);
  return w;
}

// The reference at one point (A/m at 1 A).
double ReferenceAt(const WirePolygons& w, double x, double y, double h, bool* wire = nullptr) {
  double field = 0;
  std::uint8_t mark = 0;
  lusveld::SegmentFieldRowReference(w, h, FieldRow{x, y, 0, 1}, &field, &mark);
  if (wire) *wire = mark != 0;
  return field;
}

// Rectangle corners counter-clockwise from (x0, y0).
Corners Rectangle(double x0, double y0, double w, double l) {
  return {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + l}, {x0, y0 + l}};
}

// The field at a rectangle's centre, half sides a and b, height h.
double RectangleCentre(double a, double b, double h) {
  const double r = std::sqrt(a * a + b * b + h * h);
  return a * b / (kPi * r) * (1 / (a * a + h * h) + 1 / (b * b + h * h));
}

// sum of dl x r / (4 pi r^3) over small elements of each side (z component),
// in double: Gauss-Legendre with 8 nodes on each of many pieces of each side.
double BiotSavart(const Corners& c, double X, double Y, double h) {
  static const double node[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                 0.9602898564975363};
  static const double weight[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                   0.1012285362903763};
  const int pieces = 2000;
  double sum = 0;
  for (std::size_t k = 0; k < c.size(); ++k) {
    const WireCorner a = c[k], b = c[(k + 1) % c.size()];
    const double dx = (b.x - a.x) / pieces, dy = (b.y - a.y) / pieces;
    for (int j = 0; j < pieces; ++j) {
      for (int q = 0; q < 8; ++q) {
        const double t = (j + 0.5 + 0.5 * (q < 4 ? -node[q] : node[q - 4])) / pieces;
        const double w = 0.5 * weight[q % 4];
        const double rx = X - (a.x + t * (b.x - a.x)), ry = Y - (a.y + t * (b.y - a.y));
        const double r2 = rx * rx + ry * ry + h * h;
        sum += w * (dx * ry - dy * rx) / (r2 * std::sqrt(r2));
      }
    }
  }
  return sum / (4 * kPi);
}

// The promise of the vectorised kernel: 0.02 mA/m at 1 A or 1e-4 relative.
double Tolerance(double reference) { return std::max(2e-5, 1e-4 * std::fabs(reference)); }

// Runs body once for every instruction set the build carries and the machine
// runs, with the kernel switched to it.
template <typename Body>
void ForEachTarget(Body body) {
  const std::vector<std::int64_t> targets = lusveld::SegmentFieldTargets();
  ASSERT_GE(targets.size(), 2u);  // at least the portable path and one vector set
  for (std::int64_t t : targets) {
    hwy::SetSupportedTargetsForTest(t);
    SCOPED_TRACE(hwy::TargetName(t));
    ASSERT_EQ(lusveld::SegmentFieldTargetName(), hwy::TargetName(t));
    body();
  }
  hwy::SetSupportedTargetsForTest(0);
}

// Kernel against reference on one row, on every instruction set; returns the
// largest difference in units of the tolerance.
void ExpectRowMatchesReference(const WirePolygons& w, double h, const FieldRow& row) {
  std::vector<double> ref(row.n);
  std::vector<std::uint8_t> refWire(row.n), wire(row.n, 7);
  const std::size_t refMarked = lusveld::SegmentFieldRowReference(w, h, row, ref.data(), refWire.data());
  ForEachTarget([&] {
    std::vector<float> field(row.n, NAN);
    const std::size_t marked = lusveld::SegmentFieldRow(w, h, row, field.data(), wire.data());
    EXPECT_EQ(marked, refMarked);
    for (std::size_t k = 0; k < row.n; ++k) {
      SCOPED_TRACE(::testing::Message()
                   << "point " << k << " at x=" << row.x0 + k * row.step << " y=" << row.y);
      ASSERT_TRUE(std::isfinite(field[k]));
      ASSERT_EQ(wire[k], refWire[k]);
      ASSERT_NEAR(field[k], ref[k], Tolerance(ref[k]));
    }
  });
}

Corners Ellipse(int corners, double cx, double cy, double a, double b) {
  Corners c;
  for (int k = 0; k < corners; ++k) {
    const double t = 2 * kPi * k / corners;
    c.push_back({cx + a * std::cos(t), cy + b * std::sin(t)});
  }
  return c;
}

TEST(SegmentFieldReference, RectangleCentreAgreesWithTheClosedForm) {
  struct Case {
    double x0, y0, w, l, h;
  } cases[] = {{0, 0, 5, 12, 1.2},  {0, 0, 5, 12, 0.3}, {3, 2, 20, 10, 1.2}, {0, 0, 35, 20, 2},
               {-4, -7, 1, 1, 0.5}, {0, 0, 10, 10, 30}, {0, 0, 35, 20, 0.01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.l << " h=" << c.h);
    const WirePolygons w = Loops({Rectangle(c.x0, c.y0, c.w, c.l)});
    const double expected = RectangleCentre(c.w / 2, c.l / 2, c.h);
    EXPECT_NEAR(ReferenceAt(w, c.x0 + c.w / 2, c.y0 + c.l / 2, c.h), expected, 1e-12 * expected);
    ExpectRowMatchesReference(w, c.h, FieldRow{c.x0 + c.w / 2, c.y0 + c.l / 2, 0, 1});
  }
}

// The hand-worked values of the 5 m by 12 m rectangle (mA/m at 1 A, the
// corners in the clockwise order that counts positive there).
TEST(SegmentFieldReference, RectangleWorkedValues) {
  const WirePolygons w = Loops({{{0, 0}, {0, 12}, {5, 12}, {5, 0}}});
  struct Case {
    double X, Y, h, field;
  } cases[] = {{2.5, 6, 1.2, 113.2}, {2.5, 6, 0, 137.9}, {-1, 6, 1.2, -31.5}, {0, 6, 1.2, 39.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.X << "," << c.Y << " h=" << c.h);
    EXPECT_NEAR(-1000 * ReferenceAt(w, c.X, c.Y, c.h), c.field, 0.05);
  }
}

// A regular polygon of M sides inscribed in a circle of radius R: on the axis
// its field lies within a factor [1 - 2/3 (pi/M)^2, 1 + tan^2(pi/M)] of the
// circle's I R^2 / (2 (R^2 + h^2)^(3/2)).
TEST(SegmentFieldReference, RegularPolygonOnTheAxisApproachesTheCircle) {
  struct Case {
    int sides;
    double R, h;
  } cases[] = {{8, 3, 1.2}, {64, 10, 1.2}, {1990, 15, 0.5}, {360, 2, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sides << " sides, R=" << c.R << " h=" << c.h);
    const double cx = 17.5, cy = 10;
    const WirePolygons w = Loops({Ellipse(c.sides, cx, cy, c.R, c.R)});
    const double circle = c.R * c.R / (2 * std::pow(c.R * c.R + c.h * c.h, 1.5));
    const double theta = kPi / c.sides;
    const double got = ReferenceAt(w, cx, cy, c.h);
    EXPECT_GE(got, circle * (1 - 2.0 / 3 * theta * theta) * (1 - 1e-12));
    EXPECT_LE(got, circle * (1 + std::tan(theta) * std::tan(theta)) * (1 + 1e-12));
    if (c.sides >= 64) {
      EXPECT_NEAR(got, circle, 1e-3 * circle);  // the bound is not empty
    }
    ExpectRowMatchesReference(w, c.h, FieldRow{cx, cy, 0, 1});
  }
}

// Off-centre points, outside, near corners and far away, against the law
// integrated numerically.
TEST(SegmentFieldReference, OffCentrePointsAgreeWithBiotSavart) {
  const Corners L = {{0, 0}, {12, 0}, {12, 4}, {5, 4}, {5, 10}, {0, 10}};         // an L, counter-clockwise
  const Corners skew = {{1, 1}, {7.3, -2.2}, {9.1, 6.4}, {2.2, 8.8}, {-1.5, 4}};  // no side on an axis
  struct Case {
    const Corners* c;
    double X, Y, h;
  } cases[] = {{&L, 2, 2, 1.2},         {&L, 11.5, 3.5, 1.2}, {&L, 8, 7, 1.2},          {&L, 5.1, 4.1, 0.2},
               {&L, 12.3, -0.2, 0.3},   {&L, -40, 60, 1.2},   {&L, 6, 0.05, 0.1},       {&skew, 4, 3, 1.2},
               {&skew, 7.3, -2.0, 0.1}, {&skew, 20, 20, 2},   {&skew, 4.15, -0.6, 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.X << "," << c.Y << " h=" << c.h);
    const WirePolygons w = Loops({*c.c});
    const double expected = BiotSavart(*c.c, c.X, c.Y, c.h);
    EXPECT_NEAR(ReferenceAt(w, c.X, c.Y, c.h), expected, 1e-9 * std::fabs(expected) + 1e-12);
    ExpectRowMatchesReference(w, c.h, FieldRow{c.X, c.Y, 0, 1});
  }
}

TEST(SegmentFieldReference, ReversedCornersTurnTheSignAndPolygonsAdd) {
  const Corners a = {{0, 0}, {6, 1}, {5, 7}, {-1, 5}};
  Corners reversed(a.rbegin(), a.rend());
  const Corners b = Rectangle(3, 3, 8, 4);
  for (double h : {0.0, 1.2}) {
    const double fa = ReferenceAt(Loops({a}), 2.5, 3, h), fb = ReferenceAt(Loops({b}), 2.5, 3, h);
    EXPECT_NEAR(ReferenceAt(Loops({reversed}), 2.5, 3, h), -fa, 1e-12);
    EXPECT_NEAR(ReferenceAt(Loops({a, b}), 2.5, 3, h), fa + fb, 1e-12);
    Corners closed = a;
    closed.push_back(a.front());  // the first corner written again adds nothing
    EXPECT_NEAR(ReferenceAt(Loops({closed}), 2.5, 3, h), fa, 1e-12);
  }
}

// The suite's own field walk, at points away from the wire: the same figures
// within 0.01 mA/m (it counts clockwise positive, in mA/m).
TEST(SegmentFieldKernel, AgreesWithLoopFieldAtAwayFromTheWire) {
  auto lv = std::make_unique<lusveld::Engine>();
  const Corners polygons[] = {{{0, 0}, {0, 12}, {5, 12}, {5, 0}},
                              {{1, 1}, {-1.5, 4}, {2.2, 8.8}, {9.1, 6.4}, {7.3, -2.2}}};
  for (const Corners& c : polygons) {
    int r = 1;
    for (const WireCorner& p : c) lv->loop.rows[r++] = {static_cast<float>(p.x), static_cast<float>(p.y)};
    lv->loop.rows[r++] = lv->loop.rows[1];
    lv->loop.rows[r] = {999, 999};
    const WirePolygons w = Loops({c});
    for (float h : {1.2f, 0.5f}) {
      for (float y = -2.25f; y < 13; y += 1.5f) {
        const FieldRow row{-3, y, 0.75, 24};
        std::vector<float> field(row.n);
        std::vector<std::uint8_t> wire(row.n);
        ForEachTarget([&] {
          lusveld::SegmentFieldRow(w, h, row, field.data(), wire.data());
          for (std::size_t k = 0; k < row.n; ++k) {
            const float X = static_cast<float>(row.x0 + k * row.step);
            SCOPED_TRACE(::testing::Message() << X << "," << y << " h=" << h);
            const float suite = lusveld::LoopFieldAt(*lv, X, y, h, 1).field;
            EXPECT_NEAR(-1000 * field[k], suite, 0.01);
          }
        });
      }
    }
  }
}

// The worst case of the map (an ellipse of 1990 corners over the hall) and a
// large rectangle seen from low down, where the far-side form takes over,
// with rows whose lengths leave every tail a vector can have.
TEST(SegmentFieldKernel, EveryInstructionSetMatchesTheReference) {
  const WirePolygons ellipse = Loops({Ellipse(1990, 17.5, 10, 17, 9.5)});
  for (double y : {0.025, 10.025, 19.275, 25.0})
    ExpectRowMatchesReference(ellipse, 1.2, FieldRow{-2.975, y, 0.05, 821});
  // Across the wire far from the origin, low down and in the plane, where the
  // field turns steeply and a float of the hall's size would be too coarse.
  ExpectRowMatchesReference(ellipse, 0.05, FieldRow{0.5, 10.1, 0.0123, 97});
  ExpectRowMatchesReference(ellipse, 0.05, FieldRow{32.5, 7.6377, 0.0137, 200});
  ExpectRowMatchesReference(ellipse, 0, FieldRow{29.5, 16.1147, 0.0137, 150});

  const WirePolygons hall = Loops({Rectangle(0, 0, 35, 20), Rectangle(10, 5, 3, 2)});
  for (double h : {1.2, 0.3, 0.05}) {
    for (double y : {0.08, 4.9, 10.0}) {
      SCOPED_TRACE(::testing::Message() << "h=" << h << " y=" << y);
      ExpectRowMatchesReference(hall, h, FieldRow{-1.01, y, 0.07, 540});
    }
  }
  ExpectRowMatchesReference(hall, 0, FieldRow{34.0, 13.5197, 0.0137, 150});
  for (std::size_t n : {1u, 2u, 3u, 5u, 7u, 9u, 15u, 17u, 31u, 33u, 63u}) {
    SCOPED_TRACE(::testing::Message() << n << " points");
    ExpectRowMatchesReference(hall, 1.2, FieldRow{1, 1, 0.9, n});
  }
}

// In the loop's plane a point on a side, at a corner or within 1 mm of the
// wire is marked and gets 0, never a NaN or an infinity; one 2 mm off is not.
TEST(SegmentFieldKernel, PointsOnTheWireAreMarkedNotInfinite) {
  const WirePolygons w = Loops({Rectangle(0, 0, 4, 3), {{10, 10}, {12, 10}, {12, 12}}});
  struct Case {
    double x, y, h;
    bool onWire;
  } cases[] = {{2, 0, 0, true},
               {0, 0, 0, true},
               {4, 3, 0, true},
               {2, 0.0009, 0, true},
               {2, -0.0009, 0.0003, true},
               {4.0007, 3.0007, 0, true},
               {11, 10, 0, true},
               {11, 10.9995, 0, true},
               {2, 0.002, 0, false},
               {4.002, 3.001, 0, false},
               {-0.002, 0, 0, false},
               {2, 0, 0.0011, false},
               {2, 0, 0.002, false},
               {2, 1.5, 0, false},
               {11.9, 11.5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " h=" << c.h);
    bool wire = false;
    const double ref = ReferenceAt(w, c.x, c.y, c.h, &wire);
    EXPECT_EQ(wire, c.onWire);
    EXPECT_TRUE(std::isfinite(ref));
    if (c.onWire) {
      EXPECT_EQ(ref, 0);
    }
    ExpectRowMatchesReference(w, c.h, FieldRow{c.x, c.y, 0, 1});
  }
  // A whole row along a side, in the plane: marked from x = -1 mm to 4 m + 1 mm.
  const FieldRow row{-0.01, 0, 0.0005, 8100};
  std::vector<float> field(row.n);
  std::vector<std::uint8_t> mark(row.n);
  ForEachTarget([&] {
    const std::size_t marked = lusveld::SegmentFieldRow(w, 0, row, field.data(), mark.data());
    std::size_t expected = 0;
    for (std::size_t k = 0; k < row.n; ++k) {
      const double x = row.x0 + k * row.step;
      const bool inside = x > -0.001 + 1e-9 && x < 4.001 - 1e-9;
      if (std::fabs(x + 0.001) < 1e-9 || std::fabs(x - 4.001) < 1e-9) continue;  // the rim itself
      SCOPED_TRACE(::testing::Message() << "x=" << x);
      ASSERT_TRUE(std::isfinite(field[k]));
      ASSERT_EQ(mark[k] != 0, inside);
      if (inside) {
        ASSERT_EQ(field[k], 0);
      }
      expected += inside;
    }
    EXPECT_GE(marked, expected);
    EXPECT_LE(marked, expected + 2);
  });
}

// The grid on several threads is the rows one by one, row j at y0 + j * step,
// also when a row is handed out in pieces.
TEST(SegmentFieldKernel, GridIsItsRowsOnAnyNumberOfThreads) {
  const WirePolygons w = Loops({Rectangle(0, 0, 4, 3)});
  struct Case {
    FieldGrid grid;
    std::size_t marked;
  } cases[] = {
      {{-0.5, -0.5, 0.25, 23, 17}, 2 * 17 + 2 * 11},  // both long and short sides in rows and columns
      {{-0.5, -0.5, 0.0125, 561, 41}, 321}};          // the last row along y = 0 from x = 0 to 4
  for (const Case& c : cases) {
    const FieldGrid& grid = c.grid;
    SCOPED_TRACE(::testing::Message() << grid.nx << " x " << grid.ny);
    std::vector<float> rows(grid.nx * grid.ny);
    std::vector<std::uint8_t> rowMarks(rows.size());
    std::size_t rowMarked = 0;
    for (std::size_t j = 0; j < grid.ny; ++j) {
      rowMarked +=
          lusveld::SegmentFieldRow(w, 0, FieldRow{grid.x0, grid.y0 + j * grid.step, grid.step, grid.nx},
                                   rows.data() + j * grid.nx, rowMarks.data() + j * grid.nx);
    }
    EXPECT_EQ(rowMarked, c.marked);
    for (int threads : {1, 3, 0}) {
      SCOPED_TRACE(::testing::Message() << threads << " threads");
      std::vector<float> field(rows.size(), NAN);
      std::vector<std::uint8_t> marks(rows.size(), 9);
      EXPECT_EQ(lusveld::SegmentFieldGrid(w, 0, grid, field, marks, threads), rowMarked);
      for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_NEAR(field[k], rows[k], Tolerance(rows[k])) << "point " << k;  // block origins may differ
        ASSERT_EQ(marks[k], rowMarks[k]) << "point " << k;
      }
    }
  }
  std::vector<float> small(10);
  std::vector<std::uint8_t> smallMarks(10);
  EXPECT_THROW(lusveld::SegmentFieldGrid(w, 1, FieldGrid{0, 0, 1, 4, 3}, small, smallMarks, 1),
               std::length_error);
}

}  // namespace

// The hooks act between pieces of 256 points: a stop skips every piece not yet
// begun, and the progress counts each piece once it is done.
TEST(SegmentFieldKernel, GridHooksStopAndCountPerPiece) {
  const WirePolygons w = Loops({Rectangle(0, 0, 4, 3)});
  const FieldGrid grid{-0.5, -0.5, 0.01, 600, 3};  // rows of three pieces: 256, 256, 88
  const std::size_t points = grid.nx * grid.ny;
  std::vector<float> field(points, NAN);
  std::vector<std::uint8_t> marks(points, 9);
  std::atomic<bool> stop{false};
  std::vector<std::size_t> pieces;
  lusveld::GridHooks hooks;
  hooks.stop = &stop;
  hooks.progress = [&](std::size_t n) {
    pieces.push_back(n);
    stop = true;  // as Ctrl-C during the first piece
  };
  lusveld::SegmentFieldGrid(w, 1.2, grid, field, marks, 1, hooks);
  EXPECT_EQ(pieces, std::vector<std::size_t>{256});
  EXPECT_EQ(std::count_if(field.begin(), field.end(), [](float f) { return std::isfinite(f); }), 256);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), std::uint8_t{9}), static_cast<long>(points - 256));

  // Not stopped: every piece counted once, on any number of threads.
  std::atomic<std::size_t> done{0};
  hooks.progress = [&](std::size_t n) { done += n; };
  for (const int threads : {1, 3}) {
    stop = false;
    done = 0;
    lusveld::SegmentFieldGrid(w, 1.2, grid, field, marks, threads, hooks);
    EXPECT_EQ(done.load(), points) << threads << " threads";
  }
}
