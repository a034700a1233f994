// SPDX-License-Identifier: GPL-3.0-or-later
// Polygon figures and inside tests, against hand-worked shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fieldreport/verdict/geometry.h"

namespace {

using lusrapp::Point;
using lusrapp::Polygon;

TEST(Geometry, RectangleFiguresWithAndWithoutClosingCorner) {
  const Polygon open = {{1, 2}, {11, 2}, {11, 22}, {1, 22}};
  Polygon closed = open;
  closed.push_back(open.front());
  for (const Polygon& p : {open, closed}) {
    const lusrapp::OutlineFigures f = lusrapp::DescribeOutline(p);
    EXPECT_EQ(f.corners, 4);
    EXPECT_DOUBLE_EQ(f.perimeter, 60);
    EXPECT_DOUBLE_EQ(f.area, 200);
    EXPECT_DOUBLE_EQ(f.box.xMin, 1);
    EXPECT_DOUBLE_EQ(f.box.yMin, 2);
    EXPECT_DOUBLE_EQ(f.box.Width(), 10);
    EXPECT_DOUBLE_EQ(f.box.Height(), 20);
  }
}

TEST(Geometry, ClockwiseConcaveAreaAndSeats) {
  // An L of 4 x 4 less a 2 x 2 corner, walked clockwise: 12 m2, perimeter 16 m.
  const Polygon l = {{0, 0}, {0, 4}, {2, 4}, {2, 2}, {4, 2}, {4, 0}};
  EXPECT_DOUBLE_EQ(lusrapp::Area(l), 12);
  EXPECT_DOUBLE_EQ(lusrapp::Perimeter(l), 16);
  const Polygon seats[] = {l, {{10, 10}, {13, 10}, {13, 12}, {10, 12}}, {{0, 0}, {1, 1}}};
  const lusrapp::SeatFigures s = lusrapp::DescribeSeats(seats);
  EXPECT_EQ(s.count, 2);  // two corners enclose no seat
  EXPECT_DOUBLE_EQ(s.area, 18);
}

// A loop encloses something when some point has a non-zero winding number;
// the signed area alone cannot tell (a figure-of-eight has none).
TEST(Geometry, WhatALoopEnclosesAndWhetherItIsOnePlainLoop) {
  struct Case {
    const char* what;
    Polygon p;
    bool encloses;
    bool simple;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {0, 5}, {5, 5}, {5, 0}, {0, 0}}, true, true},
      {"L-shape", {{0, 0}, {20, 0}, {20, 8}, {8, 8}, {8, 16}, {0, 16}}, true, true},
      {"figure-of-eight", {{0, 0}, {0, 5}, {5, 0}, {5, 5}, {0, 0}}, true, false},
      {"square twice round", {{0, 0}, {0, 5}, {5, 5}, {5, 0}, {0, 0}, {0, 5}, {5, 5}, {5, 0}}, true, false},
      {"square with a spike out and back",
       {{0, 0}, {0, 5}, {2, 5}, {2, 9}, {2, 5}, {5, 5}, {5, 0}},
       true,
       false},
      // The first side is run back over from its end to x = 2: only its start
      // is left, the side of a triangle, and no side's middle shows it.
      {"triangle behind a side run back", {{0, 0}, {10, 0}, {2, 0}, {2, 3}}, true, false},
      // Two elements, the divider run twice (a figure-of-eight of one wire).
      {"ladder", {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 4}, {4, 4}, {4, 2}, {0, 2}}, true, false},
      {"two corners", {{0, 0}, {5, 5}, {0, 0}}, false, false},
      {"one corner", {{0, 0}, {0, 0}}, false, false},
      {"back and forth in pieces", {{0, 0}, {0, 10}, {0, 4}, {0, 7}}, false, false},
      {"square round and back",
       {{0, 0}, {0, 5}, {5, 5}, {5, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 5}},
       false,
       false},
      // Corners of a straight line as single precision holds them.
      {"a line in float", {{0, 0}, {0.1f, 0.3f}, {0.2f, 0.6f}}, false, false},
      {"a narrow sliver 1 mm wide", {{0, 0}, {20, 0}, {20, 0.001}}, true, true},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(lusrapp::EnclosesSomething(k.p), k.encloses) << k.what;
    EXPECT_EQ(lusrapp::IsSimple(k.p), k.simple) << k.what;
  }
  EXPECT_DOUBLE_EQ(lusrapp::Area(cases[2].p), 0);  // the eight's two halves cancel
}

TEST(Geometry, DistanceToTheNearestSide) {
  const Polygon r = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  const Polygon rs[] = {r};
  EXPECT_NEAR(lusrapp::DistanceToOutlines(rs, {13, 9}), 5, 1e-12);  // from the corner (10, 5)
  EXPECT_NEAR(lusrapp::DistanceToOutlines(rs, {4, -2.5}), 2.5, 1e-12);
  EXPECT_NEAR(lusrapp::DistanceToOutlines(rs, {4, 2}), 2, 1e-12);  // inside, to the bottom side
}

// The row-wise mask must say what the point test says, point for point, on a
// concave outline and on a fine ellipse, with grid points that fall on corners.
TEST(Geometry, InsideMaskAgreesWithThePointTest) {
  Polygon ellipse;
  for (int k = 0; k < 1990; ++k) {
    const double t = 2 * std::numbers::pi * k / 1990;
    ellipse.push_back({17.5 + 17 * std::cos(t), 10 + 9.5 * std::sin(t)});
  }
  const Polygon l = {{0, 0}, {0, 4}, {2, 4}, {2, 2}, {4, 2}, {4, 0}};
  // A pentagram, its middle wound twice, and a figure-of-eight, once each way.
  Polygon star;
  for (int k = 0; k < 5; ++k) {
    const double a = std::numbers::pi / 2 - k * 4 * std::numbers::pi / 5;
    star.push_back({5 + 4 * std::cos(a), 5 + 4 * std::sin(a)});
  }
  const Polygon eight = {{0, 0}, {0, 4}, {4, 0}, {4, 4}};
  const lusrapp::GridPlace grids[] = {{-1, -1, 0.25, 25, 25}, {-3, -3, 0.37, 120, 80}};
  for (const Polygon& p : {l, ellipse, star, eight}) {
    for (const lusrapp::GridPlace& g : grids) {
      const Polygon ps[] = {p};
      const auto mask = lusrapp::InsideMask(g, ps);
      std::size_t inside = 0;
      for (std::size_t j = 0; j < g.ny; ++j) {
        for (std::size_t i = 0; i < g.nx; ++i) {
          const bool expected = lusrapp::Inside(p, g.At(i, j));
          ASSERT_EQ(mask[j * g.nx + i] != 0, expected) << i << " " << j;
          inside += expected;
        }
      }
      EXPECT_GT(inside, 0u);
    }
  }
  // Inside of an L by hand: (1, 3) in the upright, (3, 3) in the missing corner.
  EXPECT_TRUE(lusrapp::Inside(l, {1, 3}));
  EXPECT_FALSE(lusrapp::Inside(l, {3, 3}));
  EXPECT_TRUE(lusrapp::Inside(l, {3, 1}));
  // Whichever way the corners run: the star's middle, both halves of the eight.
  for (const Point q : {Point{5, 5}, Point{5, 8}}) EXPECT_TRUE(lusrapp::Inside(star, q));
  EXPECT_FALSE(lusrapp::Inside(star, {5, 0.5}));
  EXPECT_TRUE(lusrapp::Inside(eight, {0.5, 2}));
  EXPECT_TRUE(lusrapp::Inside(eight, {3.5, 2}));
  EXPECT_FALSE(lusrapp::Inside(eight, {2, 3.5}));
}

TEST(Geometry, MaskIsTheUnionOfTheOutlines) {
  const Polygon a = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const Polygon b = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};  // overlaps a
  const Polygon ab[] = {a, b};
  const lusrapp::GridPlace g{0.5, 0.5, 1, 3, 3};  // points at 0.5, 1.5, 2.5
  const auto mask = lusrapp::InsideMask(g, ab);
  const std::uint8_t expected[9] = {1, 1, 0, 1, 1, 1, 0, 1, 1};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(mask[k], expected[k]) << k;
}

}  // namespace
