// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts' geometry, and their field against the sum of straight wires
// worked out here: H = I / (4 pi d) (cos t1 - cos t2), the vertical part.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "lusplan/layouts.h"

namespace {

using lusplan::Kind;
using lusplan::Layout;
using lusplan::Point;
using lusplan::Polygon;

// The signed vertical field (mA/m per A) at (x, y, h) of a closed polyline.
double Field(const Polygon& p, double x, double y, double h) {
  double hz = 0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const Point a = p[k], b = p[(k + 1) % p.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len == 0) continue;
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    const double s = (x - a.x) * ux + (y - a.y) * uy;
    const double rx = x - (a.x + s * ux), ry = y - (a.y + s * uy);
    const double d = std::sqrt(rx * rx + ry * ry + h * h);
    const double c1 = s / std::sqrt((x - a.x) * (x - a.x) + (y - a.y) * (y - a.y) + h * h);
    const double c2 = (s - len) / std::sqrt((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y) + h * h);
    hz += 1 / (4 * std::numbers::pi * d) * (c1 - c2) * (ux * ry - uy * rx) / d;
  }
  return 1000 * hz;
}

Polygon Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

const Polygon kHall = Rect(0, 0, 30, 20);

Layout Lay(Kind k, lusplan::Dimensions d, const Polygon& hall = kHall) {
  std::string why;
  const std::optional<Layout> l = lusplan::LayOut(hall, k, d, why);
  EXPECT_TRUE(l) << why;
  return l.value_or(Layout{});
}

// The pieces carried twice: the dividers, at their place along the stacked axis.
std::set<double> Dividers(const Polygon& wire, bool alongX) {
  std::set<double> at;
  for (const lusplan::NetPiece& p : lusplan::NetCurrents(wire))
    if (std::abs(p.runs) == 2) at.insert(std::round((alongX ? p.a.x : p.a.y) * 1000) / 1000);
  return at;
}

TEST(Layouts, AFigureOfEightsMiddleCarriesBothHalvesAndTheyTurnOppositeWays) {
  const Layout l = Lay(Kind::eight, {0.5, true, 0.4, 2});
  ASSERT_EQ(l.channels.size(), 1u);
  const Polygon& w = l.channels[0];
  // Across the long (x) axis at 40 % of the 29 m between the insets.
  const double split = 0.5 + 0.4 * 29;
  EXPECT_EQ(Dividers(w, true), std::set<double>{std::round(split * 1000) / 1000});
  for (const lusplan::NetPiece& p : lusplan::NetCurrents(w))
    EXPECT_TRUE(std::abs(p.runs) == 1 || std::abs(p.runs) == 2);
  // The same field as two rectangles whose currents turn opposite ways.
  const Polygon a = Rect(0.5, 0.5, split, 19.5), b = Rect(split, 0.5, 29.5, 19.5);
  for (const Point q : {Point{5, 10}, Point{20, 10}, Point{split, 3}, Point{-4, 10}, Point{40, 2}}) {
    const double mine = Field(w, q.x, q.y, 1.2);
    const double pair = Field(a, q.x, q.y, 1.2) - Field(b, q.x, q.y, 1.2);
    EXPECT_NEAR(std::fabs(mine), std::fabs(pair), 1e-9 * (1 + std::fabs(pair))) << q.x << "," << q.y;
  }
  EXPECT_LT(Field(w, 5, 10, 1.2) * Field(w, 20, 10, 1.2), 0);
  // Its wire: round the outside once, along the middle twice.
  EXPECT_NEAR(lusplan::WireLength(w), 2 * (29 + 19) + 2 * 19, 1e-9);
}

TEST(Layouts, AnArraysElementsAlternateAndAPhasedArraysSecondChannelIsHalfAnElementOn) {
  const Layout arr = Lay(Kind::array, {0.5, true, 0.5, 5});
  EXPECT_NEAR(arr.elementWidth, 29.0 / 5, 1e-12);
  std::set<double> expected;
  for (int k = 1; k < 5; ++k) expected.insert(std::round((0.5 + k * 29.0 / 5) * 1000) / 1000);
  EXPECT_EQ(Dividers(arr.channels[0], true), expected);
  for (int k = 0; k + 1 < 5; ++k) {
    const double here = 0.5 + (k + 0.5) * 29.0 / 5, next = here + 29.0 / 5;
    EXPECT_LT(Field(arr.channels[0], here, 10, 1.2) * Field(arr.channels[0], next, 10, 1.2), 0) << k;
  }

  const Layout ph = Lay(Kind::phased, {0.5, false, 0.5, 4});
  ASSERT_EQ(ph.channels.size(), 2u);
  // Stacked along the short (y) axis: the first's dividers at 0.5 + k w, the
  // second's half an element on, its ends and sides 5 cm inside the first's.
  const double w = 19.0 / 4;
  std::set<double> a, b;
  for (int k = 1; k < 4; ++k) a.insert(std::round((0.5 + k * w) * 1000) / 1000);
  for (int k = 0; k < 4; ++k) b.insert(std::round((0.5 + (k + 0.5) * w) * 1000) / 1000);
  EXPECT_EQ(Dividers(ph.channels[0], false), a);
  EXPECT_EQ(Dividers(ph.channels[1], false), b);
  for (const Point& p : ph.channels[1]) {
    EXPECT_GE(p.x, 0.5 + lusplan::kChannelSpacing - 1e-9);
    EXPECT_LE(p.x, 29.5 - lusplan::kChannelSpacing + 1e-9);
  }
  // Above its middle divider one channel's field is nil (the elements either
  // side mirror each other with their currents reversed); the other's is not.
  const double over = 0.5 + 2 * w;
  EXPECT_NEAR(Field(ph.channels[0], 15, over, 1.2), 0, 1e-6);
  EXPECT_GT(std::fabs(Field(ph.channels[1], 15, over, 1.2)), 10);
  // Crossings: each divider's middle, and each first-channel divider over the second's sides.
  EXPECT_EQ(lusplan::Crossings(ph).size(), 3u + 4u + 2u * 3u);
}

TEST(Layouts, TheWireStaysInsideTheWalls) {
  // An L-shaped hall: the perimeter follows it set in; a ladder does not fit.
  const Polygon hallL = {{0, 0}, {20, 0}, {20, 8}, {8, 8}, {8, 16}, {0, 16}};
  const Layout p = Lay(Kind::perimeter, {0.5, true, 0.5, 1}, hallL);
  ASSERT_EQ(p.channels[0].size(), 6u);
  const Polygon walls[] = {hallL};
  const Polygon& in = p.channels[0];
  for (std::size_t k = 0; k < in.size(); ++k) {
    const Point q = in[k], r = in[(k + 1) % in.size()];
    EXPECT_TRUE(lusrapp::Inside(hallL, q));
    EXPECT_GE(lusrapp::DistanceToOutlines(walls, q), 0.5 - 1e-9);  // more at the inner corner
    EXPECT_NEAR(lusrapp::DistanceToOutlines(walls, {(q.x + r.x) / 2, (q.y + r.y) / 2}), 0.5, 1e-9) << k;
  }
  EXPECT_NEAR(p.channels[0][3].x, 7.5, 1e-9);  // the inner corner, set in both ways
  EXPECT_NEAR(p.channels[0][3].y, 7.5, 1e-9);
  std::string why;
  EXPECT_FALSE(lusplan::LayOut(hallL, Kind::eight, {0.5, true, 0.5, 2}, why));
  EXPECT_NE(why.find("geen rechthoek"), std::string::npos);
  // Elements narrower than the least are refused; the candidates never ask them.
  EXPECT_FALSE(lusplan::LayOut(kHall, Kind::array, {0.5, true, 0.5, 60}, why));
  EXPECT_FALSE(lusplan::LayOut(kHall, Kind::phased, {0.5, true, 0.5, 30}, why));
  EXPECT_NE(why.find("te smal"), std::string::npos);
  for (Kind k : lusplan::kKinds)
    for (const lusplan::Dimensions& d : lusplan::Candidates(k, kHall, 0.5))
      EXPECT_TRUE(lusplan::LayOut(kHall, k, d, why)) << lusplan::KindName(k) << ": " << why;
  // A hall too small for any loop.
  EXPECT_FALSE(lusplan::LayOut(Rect(0, 0, 1.2, 1.2), Kind::perimeter, {0.5, true, 0.5, 1}, why));
}

}  // namespace
