// SPDX-License-Identifier: GPL-3.0-or-later
// The inductance of the outline as laid, against IEC 62489-1 Table B.1's
// printed examples, the circular loop's own formula, a brute double sum of
// Neumann's integral and the corridor that MEERWDG's equivalent rule gets low.
#include "loopphysics/inductance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "loopphysics/meerwdg_rules.h"

namespace {

using physics::Outline;
using physics::Vertex;

constexpr double kPi = std::numbers::pi;

// The radius in m of a round wire of A mm2.
double Radius(double A) { return std::sqrt(A / kPi) * 1e-3; }

Outline Rectangle(double x0, double y0, double w, double h) {
  return {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
}

// Neumann's integral by the midpoint rule over n pieces of each side, in uH:
// independent of the closed forms, for sides that do not touch.
double BruteMutual(Vertex p0, Vertex p1, Vertex q0, Vertex q1, int n) {
  double sum = 0;
  const double px = (p1.x - p0.x) / n, py = (p1.y - p0.y) / n;
  const double qx = (q1.x - q0.x) / n, qy = (q1.y - q0.y) / n;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double dx = p0.x + (i + 0.5) * px - q0.x - (j + 0.5) * qx;
      const double dy = p0.y + (i + 0.5) * py - q0.y - (j + 0.5) * qy;
      sum += (px * qx + py * qy) / std::hypot(dx, dy);
    }
  return 0.1 * sum;
}

double Round(double v, int decimals) {
  return std::round(v * std::pow(10, decimals)) / std::pow(10, decimals);
}

}  // namespace

TEST(LoopInductance, ReproducesTableB1OfIec62489ToThePrintedFigure) {
  struct Case {
    const char* name;
    double w, h, A;
    double ohm, uH;
  } cases[] = {
      {"home loop", 3, 4, 1, 0.24, 22},
      {"small room", 6, 8, 1.5, 0.32, 47},
      {"place of worship", 10, 20, 1.5, 0.69, 109},
  };
  for (const Case& c : cases) {
    const Outline loop = Rectangle(0, 0, c.w, c.h);
    EXPECT_EQ(Round(physics::CopperResistance(physics::OutlineLength(loop), c.A), 2), c.ohm) << c.name;
    EXPECT_EQ(Round(physics::LoopInductance(loop, Radius(c.A), 0), 0), c.uH) << c.name;
  }
}

TEST(LoopInductance, CorridorMatchesTheRectangleFormulaWhereMeerwdgsRuleIsLow) {
  // Grover's rectangle of round wire, w x h, radius a, without the internal term.
  const double w = 2, h = 60, a = Radius(1.5), g = std::hypot(w, h);
  const double rect = 0.4 * (w * std::log(2 * w / a) + h * std::log(2 * h / a) - w * std::asinh(w / h) -
                             h * std::asinh(h / w) + 2 * g - 2 * (w + h));
  const Outline corridor = Rectangle(3, -7, w, h);
  EXPECT_NEAR(physics::LoopInductance(corridor, a, 0), rect, 1e-3);
  EXPECT_NEAR(physics::LoopInductance(corridor, a, 0), 196.6, 0.05);  // the sum over its sides
  // MEERWDG's two-wire rule, which stays the suite's rule, is 7.5 % low here.
  const float d = meerwdg::WireData(1.5f, 2, 60).diameter;
  EXPECT_NEAR(meerwdg::WindingInductances(2, 60, d, 2 * d, 2 * d).l1, 181.8, 0.05);
  const Outline clockwise(corridor.rbegin(), corridor.rend());
  EXPECT_NEAR(physics::LoopInductance(clockwise, a, 0), rect, 1e-3);
}

TEST(LoopInductance, ManySidedCircleApproachesTheRoundLoop) {
  // mu0 R (ln(8 R / a) - 2) for a circle of round wire without the internal term.
  const double R = 5, a = 1e-3;
  const double circle = 4 * kPi * 0.1 * R * (std::log(8 * R / a) - 2);
  // Sides of 35 cm, long beside the wire's radius as the straight-side
  // formulas assume; the inscribed polygon is short of the circle by about (pi / n)^2 / 6.
  Outline polygon;
  const int n = 90;
  for (int k = 0; k < n; ++k)
    polygon.push_back({R * std::cos(2 * kPi * k / n), R * std::sin(2 * kPi * k / n)});
  EXPECT_NEAR(physics::LoopInductance(polygon, a, 0), circle, 5e-4 * circle);
}

TEST(SideMutual, AgreesWithABruteDoubleSum) {
  struct Case {
    const char* name;
    Vertex p0, p1, q0, q1;
  } cases[] = {
      {"parallel, shifted", {0, 0}, {4, 0}, {1, 0.5}, {7, 0.5}},
      {"antiparallel", {0, 0}, {4, 0}, {6, 1}, {-1, 1}},
      {"on one line, apart", {0, 0}, {2, 0}, {3, 0}, {6, 0}},
      {"at an angle", {0, 0}, {3, 0}, {1, 1}, {4, 3}},
      {"obtuse, crossing lines outside both", {0, 0}, {2, 0}, {3, 1}, {5, -2}},
      {"seen past a corner", {1, 0}, {5, 0}, {0, 0.2}, {-3, 4}},
  };
  for (const Case& c : cases) {
    const double brute = BruteMutual(c.p0, c.p1, c.q0, c.q1, 1200);
    EXPECT_NEAR(physics::SideMutual(c.p0, c.p1, c.q0, c.q1, 0), brute, 1e-4 * std::fabs(brute) + 1e-6)
        << c.name;
    // Neumann's integral is symmetric.
    EXPECT_NEAR(physics::SideMutual(c.q0, c.q1, c.p0, c.p1, 0), brute, 1e-4 * std::fabs(brute) + 1e-6)
        << c.name;
  }
  // Sides meeting at a right angle do not couple.
  EXPECT_EQ(physics::SideMutual({0, 0}, {3, 0}, {3, 0}, {3, 4}, 0), 0);
}

TEST(MutualInductance, TwoSquaresACentimetreApart) {
  const Outline left = Rectangle(0, 0, 10, 10);
  const Outline right = Rectangle(10.01, 0, 10, 10);
  const double m = physics::MutualInductance(left, right, 0);
  EXPECT_NEAR(m, -10.5, 0.05);
  // The near sides alone, against the brute sum (the far ones add a little).
  const double near = BruteMutual({10, 0}, {10, 10}, {10.01, 10}, {10.01, 0}, 4000);
  EXPECT_NEAR(physics::SideMutual({10, 0}, {10, 10}, {10.01, 10}, {10.01, 0}, 0), near,
              2e-3 * std::fabs(near));
  const auto matrix = physics::InductanceMatrix({left, right}, Radius(1.5), 0);
  ASSERT_EQ(matrix.size(), 2u);
  EXPECT_EQ(matrix[0][1], matrix[1][0]);
  EXPECT_NEAR(matrix[0][1], m, 1e-9);
  EXPECT_NEAR(matrix[0][0], physics::LoopInductance(left, Radius(1.5), 0), 1e-9);
}

TEST(LoopInductance, FigureOfEightMiddleIsTwoWiresSideBySide) {
  // Two 10 x 10 halves, the middle run twice in the same direction: the lower
  // half counter-clockwise, the upper clockwise.
  const double a = Radius(1.5), s = 4 * a;
  const Outline eight = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}, {10, 20}, {10, 10}, {0, 10}};
  const double l = physics::LoopInductance(eight, a, s);
  ASSERT_TRUE(std::isfinite(l));
  // The same as the two halves laid s apart, each with its own L and both mutuals.
  const Outline lower = Rectangle(0, 0, 10, 10);
  const Outline upperClockwise = {{0, 10 + s}, {0, 20}, {10, 20}, {10, 10 + s}};
  const double halves = physics::LoopInductance(lower, a, 0) + physics::LoopInductance(upperClockwise, a, 0) +
                        2 * physics::MutualInductance(lower, upperClockwise, 0);
  EXPECT_NEAR(l, halves, 2e-3 * halves);
  EXPECT_GT(l, 2 * physics::LoopInductance(lower, a, 0));  // opposite circulation: the halves add
}
