// SPDX-License-Identifier: GPL-3.0-or-later
// The loop's R, L and Z against MEERWDG's worked loop (10 m x 20 m, 1.5 mm2)
// and against the same rules worked by hand in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fieldreport/verdict/electrical.h"
#include "fieldreport/verdict/geometry.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Two-wire line of length P, a apart, wire diameter d: 0.4 P (ln(2a/d) - a/P + 0.25) uH.
double T(double a, double P, double d) { return 0.4 * P * (std::log(2 * a / d) - a / P + 0.25); }

struct Hand {
  double d, rlus, l1, m;
};

Hand ByHand(double W, double Len, double A) {
  Hand h;
  h.d = 2 * std::sqrt(A / (kPi * 1e6));
  h.rlus = 0.01717 * (2 * W + 2 * Len) / A;
  h.l1 = T(W, Len, h.d) + T(Len, W, h.d);
  h.m = (2 * h.l1 - T(2 * h.d, 2 * (W + Len), h.d)) / 2;
  return h;
}

double Z(double f, double R, double LuH) { return std::hypot(R, 2 * kPi * f * LuH * 1e-6); }

lusrapp::Electrical Of(const lusrapp::Polygon& p, double A, int N) {
  return lusrapp::LoopElectrical({lusrapp::Perimeter(p), lusrapp::Area(p), A, N});
}

TEST(Electrical, MeerwdgWorkedLoop) {
  const lusrapp::Polygon r = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
  const lusrapp::Electrical e = Of(r, 1.5, 1);
  ASSERT_TRUE(e.valid) << e.problem;
  EXPECT_FALSE(e.square);
  EXPECT_NEAR(e.width, 10, 1e-9);
  EXPECT_NEAR(e.length, 20, 1e-9);
  // MEERWDG's own figures for this loop.
  EXPECT_NEAR(e.resistance, 0.687, 0.0005);
  EXPECT_NEAR(e.wireDiameter * 1000, 1.382, 0.0005);
  EXPECT_NEAR(e.singleInductance, 108.73, 0.005);
  EXPECT_NEAR(e.mutualInductance, 89.10, 0.005);
  EXPECT_NEAR(e.inductance, 108.73, 0.005);
  EXPECT_NEAR(e.cutOff, 1005, 0.5);
  // The impedance of R and L in series, and 4 x I through it.
  const Hand h = ByHand(10, 20, 1.5);
  for (const lusrapp::Impedance& z : e.impedance) {
    EXPECT_NEAR(z.ohm, Z(z.frequency, h.rlus, h.l1), 1e-5 * z.ohm) << z.frequency;
  }
  EXPECT_DOUBLE_EQ(e.impedance[0].frequency, 100);
  EXPECT_DOUBLE_EQ(e.impedance[2].frequency, 5000);
}

// N windings in series, every pair 2 d apart: N L1 + N (N - 1) M, and N R.
TEST(Electrical, WindingsInSeries) {
  const lusrapp::Polygon r = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
  const Hand h = ByHand(10, 20, 1.5);
  for (int N : {2, 3, 4, 7}) {
    const lusrapp::Electrical e = Of(r, 1.5, N);
    ASSERT_TRUE(e.valid);
    EXPECT_NEAR(e.inductance, N * h.l1 + N * (N - 1) * h.m, 2e-5 * e.inductance) << N;
    EXPECT_NEAR(e.resistance, N * h.rlus, 1e-5) << N;
    EXPECT_NEAR(e.cutOff, N * h.rlus / (2 * kPi * e.inductance * 1e-6), 0.01 * e.cutOff) << N;
  }
  // MEERWDG's "2x serie" at the default spacing 2 d: 395.66 uH and 553 Hz.
  const lusrapp::Electrical two = Of(r, 1.5, 2);
  EXPECT_NEAR(two.inductance, 395.66, 0.01);
  EXPECT_NEAR(two.cutOff, 553, 0.5);
}

// The rules see the outline through its perimeter and area: the same
// rectangle turned gives the same figures; a round loop is taken as the
// square of its perimeter.
TEST(Electrical, ShapeThroughPerimeterAndArea) {
  const double c = std::cos(0.5), s = std::sin(0.5);
  lusrapp::Polygon turned;
  for (lusrapp::Point p : lusrapp::Polygon{{0, 0}, {10, 0}, {10, 20}, {0, 20}}) {
    turned.push_back({3 + c * p.x - s * p.y, -2 + s * p.x + c * p.y});
  }
  const lusrapp::Electrical e = Of(turned, 1.5, 1);
  EXPECT_NEAR(e.width, 10, 1e-6);
  EXPECT_NEAR(e.length, 20, 1e-6);
  EXPECT_NEAR(e.inductance, 108.73, 0.005);

  lusrapp::Polygon circle;
  for (int k = 0; k < 360; ++k) {
    circle.push_back({5 * std::cos(2 * kPi * k / 360), 5 * std::sin(2 * kPi * k / 360)});
  }
  const double P = lusrapp::Perimeter(circle);
  const lusrapp::Electrical round = Of(circle, 1.5, 1);
  ASSERT_TRUE(round.valid);
  EXPECT_TRUE(round.square);
  EXPECT_NEAR(round.width, P / 4, 1e-9);
  const Hand h = ByHand(P / 4, P / 4, 1.5);
  EXPECT_NEAR(round.inductance, h.l1, 1e-5 * h.l1);
  EXPECT_NEAR(round.resistance, 0.01717 * P / 1.5, 1e-5);
  // Within a few per cent of a circular loop's own inductance, mu0 R (ln(8R/r) - 2).
  const double circleL = 4e-1 * kPi * 5 * (std::log(8 * 5 / (h.d / 2)) - 2);
  EXPECT_NEAR(round.inductance, circleL, 0.05 * circleL);
}

// A rectangle w x h of round wire of radius a without the internal term, in
// uH: each side's own 0.2 (l asinh(l / a) - sqrt(l^2 + a^2) + a), less the
// opposite sides' same form at their distance (the others are at right
// angles). A filament of one winding seen from another rho away is the same with a = rho.
double Rectangle(double w, double h, double a) {
  auto pair = [](double l, double d) { return 0.2 * (l * std::asinh(l / d) - std::hypot(l, d) + d); };
  return 2 * (pair(w, a) + pair(h, a)) - 2 * (pair(w, h) + pair(h, w));
}

// Beside the rule, the outline as laid: Table B.1's place of worship, and
// windings in one cable 2 d apart; none without the outline.
TEST(Electrical, InductanceOfTheOutlineAsLaid) {
  const lusrapp::Polygon r = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
  const double a = std::sqrt(1.5 / kPi) * 1e-3;
  for (int N : {1, 2, 3}) {
    const lusrapp::Electrical e =
        lusrapp::LoopElectrical({lusrapp::Perimeter(r), lusrapp::Area(r), 1.5, N}, r);
    ASSERT_TRUE(e.exactInductance) << N;
    EXPECT_NEAR(*e.exactInductance, N * Rectangle(10, 20, a) + N * (N - 1) * Rectangle(10, 20, 4 * a), 1e-3)
        << N;
    EXPECT_NEAR(e.inductance, Of(r, 1.5, N).inductance, 1e-9) << N;  // the rule's figure stays
  }
  EXPECT_EQ(std::round(*lusrapp::LoopElectrical({60, 200, 1.5, 1}, r).exactInductance), 109);
  EXPECT_FALSE(Of(r, 1.5, 1).exactInductance);
  // A figure-of-eight has no area for the rule, but its outline has an
  // inductance: the two halves' own and their coupling, which adds.
  const lusrapp::Polygon eight = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}, {10, 20}, {10, 10}, {0, 10}};
  const lusrapp::Electrical e8 = lusrapp::LoopElectrical({80, 0, 1.5, 1}, eight);
  EXPECT_FALSE(e8.valid);
  ASSERT_TRUE(e8.exactInductance);
  EXPECT_GT(*e8.exactInductance, 2 * Rectangle(10, 10, a));
  EXPECT_LT(*e8.exactInductance, 2 * Rectangle(10, 10, a) + 2 * 20);
}

// Two 10 m squares a centimetre apart, both counter-clockwise: the near
// sides carry opposite currents.
TEST(Electrical, InductanceMatrixOfTwoLoops) {
  const lusrapp::Polygon left = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const lusrapp::Polygon right = {{10.01, 0}, {20.01, 0}, {20.01, 10}, {10.01, 10}};
  const auto one = lusrapp::LoopInductanceMatrix({left, right}, 1.5, 1);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_NEAR(one[0][1], -10.5, 0.05);
  EXPECT_EQ(one[0][1], one[1][0]);
  const double a = std::sqrt(1.5 / kPi) * 1e-3;
  EXPECT_NEAR(one[0][0], Rectangle(10, 10, a), 1e-9);
  const auto two = lusrapp::LoopInductanceMatrix({left, right}, 1.5, 2);
  EXPECT_NEAR(two[0][1], 4 * one[0][1], 1e-9);
  EXPECT_NEAR(two[1][1], 2 * Rectangle(10, 10, a) + 2 * Rectangle(10, 10, 4 * a), 1e-9);
}

TEST(Electrical, WhatCannotBeComputed) {
  const lusrapp::Polygon r = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
  EXPECT_FALSE(Of(r, 0, 1).valid);
  EXPECT_FALSE(Of(r, -1, 1).valid);
  EXPECT_FALSE(Of(r, 1.5, 0).valid);
  EXPECT_FALSE(Of({{0, 0}, {1, 0}}, 1.5, 1).valid);  // no area
  // A loop a few wire diameters across has no positive self-inductance.
  const lusrapp::Electrical tiny = Of({{0, 0}, {0.002, 0}, {0.002, 0.002}, {0, 0.002}}, 8, 1);
  EXPECT_FALSE(tiny.valid);
  EXPECT_FALSE(tiny.problem.empty());
}

}  // namespace
