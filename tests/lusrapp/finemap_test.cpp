// SPDX-License-Identifier: GPL-3.0-or-later
// The fine map: the grid, the fields and their joins against independent
// formulas, the seat marks, points on the wire, the current for 100 mA/m.
#include "fieldreport/map/finemap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "lusrapp/independent_field.h"

namespace {

using lusrapp::FineMap;
using lusrapp::Join;
using lusrapp::MapGrid;
using lusrapp::MapLoop;
using lusveld::WireCorner;
using lusveld::WirePolygons;
using Corners = std::vector<std::pair<double, double>>;

WirePolygons Wire(const Corners& c) {
  std::vector<WireCorner> w;
  for (const auto& [x, y] : c) w.push_back({x, y});
  w.push_back(w.front());  // closed as a loop file closes it
  WirePolygons p;
  p.Add(w);
  return p;
}

// The clockwise rectangle of the generator, 5 m by 12 m.
const Corners kRectangle = {{0, 0}, {0, 12}, {5, 12}, {5, 0}};

FineMap Compute(const std::vector<MapLoop>& loops, const MapGrid& grid,
                const std::vector<std::uint8_t>& seats = {}) {
  lusrapp::MapControl control;
  FineMap map;
  EXPECT_TRUE(lusrapp::ComputeFineMap(loops, seats, grid, control, map));
  EXPECT_EQ(control.pointsDone.load(), grid.Points());
  return map;
}

// 3 x 3 points 0.1 m apart around the rectangle's centre (2.5, 6): point 4.
const MapGrid kAroundCentre{2.4, 5.9, 0.1, 3, 3};

TEST(FineMap, RectangleCentreMatchesTheClosedForm) {
  for (const double h : {0.0, 0.3, 1.2, 4.0, 25.0}) {
    SCOPED_TRACE(h);
    const FineMap map = Compute({{Wire(kRectangle), h, Join::plus}}, kAroundCentre);
    const double expected = lusrapp_test::RectangleCentreField(2.5, 6, h);
    EXPECT_NEAR(map.perAmpere[4], expected, 0.01);
    // The seen field at 3 A, with and without a counter-field.
    EXPECT_NEAR(lusrapp::SeenField(map.perAmpere[4], 3, 0), 3 * expected, 0.03);
    EXPECT_NEAR(lusrapp::SeenField(map.perAmpere[4], -3, 20), std::max(0.0, 3 * (expected - 20)), 0.03);
  }
  // The worked values of the suite for this rectangle.
  const FineMap at12 = Compute({{Wire(kRectangle), 1.2, Join::plus}}, kAroundCentre);
  EXPECT_NEAR(at12.perAmpere[4], 113.2, 0.05);
}

TEST(FineMap, EveryPointMatchesTheWireByWireSum) {
  // Inside, outside, above a side and far away; the polygon a pentagon with
  // slanting sides.
  const Corners pentagon = {{0, 0}, {1, 7}, {6, 9}, {9, 4}, {5, -1}};
  const MapGrid grid{-20.05, -15.05, 0.7, 60, 50};
  const FineMap map = Compute({{Wire(pentagon), 1.1, Join::plus}}, grid);
  double worst = 0;
  for (std::size_t j = 0; j < grid.ny; ++j)
    for (std::size_t i = 0; i < grid.nx; ++i) {
      const double want = lusrapp_test::PolygonField(pentagon, grid.X(i), grid.Y(j), 1.1);
      const double got = map.perAmpere[j * grid.nx + i];
      worst = std::fmax(worst, std::fabs(got - want) / std::fmax(0.02, 1e-4 * std::fabs(want)));
    }
  EXPECT_LE(worst, 1.0);
  EXPECT_EQ(map.onWirePoints, 0u);
}

TEST(FineMap, JoinsCombineEachLoopAtItsOwnHeight) {
  const double f12 = lusrapp_test::RectangleCentreField(2.5, 6, 1.2);
  const double f20 = lusrapp_test::RectangleCentreField(2.5, 6, 2.0);
  struct Case {
    Join join;
    double second;  // height of the joined loop
    double expected;
  };
  for (const Case& k : {Case{Join::plus, 1.2, 2 * f12}, Case{Join::minus, 1.2, 0},
                        Case{Join::squares, 1.2, std::sqrt(2) * f12}, Case{Join::plus, 2.0, f12 + f20},
                        Case{Join::minus, 2.0, f12 - f20}, Case{Join::squares, 2.0, std::hypot(f12, f20)}}) {
    SCOPED_TRACE(static_cast<int>(k.join));
    const FineMap map =
        Compute({{Wire(kRectangle), 1.2, Join::plus}, {Wire(kRectangle), k.second, k.join}}, kAroundCentre);
    EXPECT_NEAR(map.perAmpere[4], k.expected, 0.02);
  }
  // A loop run the other way round subtracts when added.
  Corners reversed(kRectangle.rbegin(), kRectangle.rend());
  const FineMap map =
      Compute({{Wire(kRectangle), 1.2, Join::plus}, {Wire(reversed), 2.0, Join::plus}}, kAroundCentre);
  EXPECT_NEAR(map.perAmpere[4], f12 - f20, 0.02);
}

TEST(FineMap, APointOnTheWireTakesTheMeanOfItsNeighbours) {
  // Half a millimetre above the wire, the points x = 0 lie on the left side.
  const MapGrid grid{-0.2, 5.0, 0.1, 5, 5};
  const double h = 0.0005;
  const FineMap map = Compute({{Wire(kRectangle), h, Join::plus}}, grid);
  EXPECT_EQ(map.onWirePoints, 5u);
  for (std::size_t j = 0; j < grid.ny; ++j) {
    const std::size_t p = j * grid.nx + 2;  // x = 0
    ASSERT_TRUE(std::isfinite(map.perAmpere[p]));
    double sum = 0;
    int n = 0;
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; di += 2) {
        if (static_cast<int>(j) + dj < 0 || j + dj >= grid.ny) continue;
        sum += map.perAmpere[(j + dj) * grid.nx + 2 + di];
        ++n;
      }
    EXPECT_NEAR(map.perAmpere[p], sum / n, 1e-3) << j;
  }
  // The neighbours themselves are the field there.
  EXPECT_NEAR(map.perAmpere[2 * grid.nx + 3], lusrapp_test::PolygonField(kRectangle, 0.1, 5.2, h), 0.05);
}

TEST(FineMap, GridCoversTheBoxWithCentredCells) {
  struct Case {
    lusrapp::Bounds box;
    double margin, step;
    std::size_t nx, ny;
    double x0, y0;
  };
  const Case cases[] = {
      {{0, 35, 0, 20}, 0, 0.05, 700, 400, 0.025, 0.025},
      {{0, 12, 0, 20}, 3, 0.05, 360, 520, -2.975, -2.975},
      {{0, 1, 0, 0.3}, 0, 0.4, 3, 1, 0.1, 0.15},  // 2.5 cells: 3, centred
      {{5, 5, 7, 7}, 0, 0.05, 1, 1, 5, 7},        // a box of no size: one point
  };
  for (const Case& k : cases) {
    lusrapp::MapGrid g;
    double n = 0;
    ASSERT_TRUE(lusrapp::MakeGrid(k.box, k.margin, k.step, g, n));
    EXPECT_EQ(g.nx, k.nx);
    EXPECT_EQ(g.ny, k.ny);
    EXPECT_NEAR(g.x0, k.x0, 1e-9);
    EXPECT_NEAR(g.y0, k.y0, 1e-9);
  }
  lusrapp::MapGrid g;
  double wouldBe = 0;
  EXPECT_FALSE(lusrapp::MakeGrid({0, 100, 0, 100}, 0, 0.01, g, wouldBe));
  EXPECT_EQ(wouldBe, 1e8);
  EXPECT_TRUE(lusrapp::MakeGrid({0, 100, 0, 100}, 0, 0.05, g, wouldBe));
  EXPECT_FALSE(lusrapp::MakeGrid({0, 1, 0, 1}, 1e300, 0.05, g, wouldBe));
}

TEST(FineMap, CurrentForAMeanOf100) {
  // One seat point at the centre of the rectangle: the current is 100 over
  // the field there, less the counter-field.
  const double f = lusrapp_test::RectangleCentreField(2.5, 6, 1.2);
  std::vector<std::uint8_t> centre(kAroundCentre.Points(), 0);
  centre[4] = 1;
  const FineMap map = Compute({{Wire(kRectangle), 1.2, Join::plus}}, kAroundCentre, centre);
  lusrapp::CurrentSearch search;
  ASSERT_TRUE(lusrapp::FindMeanCurrent(map, true, {}, 0, search));
  EXPECT_EQ(search.counted, 1u);
  EXPECT_NEAR(search.current, 100 / f, 1e-4);
  ASSERT_TRUE(lusrapp::FindMeanCurrent(map, true, {}, 30, search));
  EXPECT_NEAR(search.current, 100 / (f - 30), 1e-4);

  // Without seats: every point inside the loop, each by the field an aid
  // sees (nothing where the counter-field exceeds the loop's field).
  const MapGrid grid{-1, 6, 1, 8, 1};  // x = -1 .. 6 on y = 6
  const FineMap row = Compute({{Wire(kRectangle), 1.2, Join::plus}}, grid);
  const std::vector<std::uint8_t> inside = {0, 0, 1, 1, 1, 1, 0, 0};  // x = 1 .. 4
  for (const double c : {0.0, 50.0, 100.0}) {
    double sum = 0;
    for (int x = 1; x <= 4; ++x)
      sum += std::max(0.0, std::fabs(lusrapp_test::PolygonField(kRectangle, x, 6, 1.2)) - c);
    ASSERT_TRUE(lusrapp::FindMeanCurrent(row, false, inside, c, search)) << c;
    EXPECT_EQ(search.counted, 4u);
    EXPECT_NEAR(search.current, 100 * 4 / sum, 1e-3) << c;
  }
  // Nothing above the counter-field: no current gives 100 mA/m.
  EXPECT_FALSE(lusrapp::FindMeanCurrent(row, false, inside, 1000, search));
}

TEST(FineMap, TheCounterFieldOnlyWeakensTheField) {
  // Counter-field 30 mA/m at 1 A and 2 A: fields per ampere 50, 25, -10, -50,
  // 0 (100, 50, -20, -100, 0 mA/m at 2 A). An aid sees the magnitude less 60,
  // never below 0; LUSVELD's seat statistics count the corrected field's magnitude.
  struct Case {
    double f, seen, seat;
  };
  for (const Case& k :
       {Case{50, 40, 40}, Case{25, 0, 10}, Case{-10, 0, 40}, Case{-50, 40, 40}, Case{0, 0, 60}}) {
    EXPECT_DOUBLE_EQ(lusrapp::SeenField(k.f, 2, 30), k.seen) << k.f;
    EXPECT_DOUBLE_EQ(lusrapp::SeatField(k.f, 2, 30), k.seat) << k.f;
  }
  // The sign of the current does not matter to what an aid sees.
  EXPECT_DOUBLE_EQ(lusrapp::SeenField(-50, -2, 30), 40);
}

// The map is the kernel's rows to the digit, whatever the threads: row j at
// y0 + j step in double, cut into pieces of 256 points from x0 + first step.
TEST(FineMap, EveryPointIsTheKernelsPieceOfARowToTheDigit) {
  const MapGrid grid{-3.05, -2.95, 0.05, 600, 7};
  const WirePolygons wire = Wire(kRectangle);
  std::vector<float> piece(256);
  std::vector<std::uint8_t> marks(256);
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    lusrapp::MapControl control;
    control.threads = threads;
    FineMap map;
    ASSERT_TRUE(lusrapp::ComputeFineMap({{wire, 1.2, Join::plus}}, {}, grid, control, map));
    for (std::size_t j = 0; j < grid.ny; ++j) {
      for (std::size_t first = 0; first < grid.nx; first += 256) {
        const lusveld::FieldRow row{grid.x0 + static_cast<double>(first) * grid.step,
                                    grid.y0 + static_cast<double>(j) * grid.step, grid.step,
                                    std::min<std::size_t>(256, grid.nx - first)};
        lusveld::SegmentFieldRow(wire, 1.2, row, piece.data(), marks.data());
        for (std::size_t k = 0; k < row.n; ++k)
          ASSERT_EQ(map.perAmpere[j * grid.nx + first + k], -1000.0f * piece[k])
              << "row " << j << ", x " << first + k;
      }
    }
  }
}

TEST(FineMap, StopEndsTheMapAtOnce) {
  std::atomic<bool> stop{true};
  lusrapp::MapControl control;
  control.stop = &stop;
  FineMap map;
  EXPECT_FALSE(lusrapp::ComputeFineMap({{Wire(kRectangle), 1.2, Join::plus}}, {},
                                       MapGrid{0, 0, 0.01, 1000, 1000}, control, map));
  EXPECT_EQ(control.pointsDone.load(), 0u);
}

}  // namespace
