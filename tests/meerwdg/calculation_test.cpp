// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation of MEERWDG against the worked loops and against physics
// worked out independently (the closed form at the centre of a rectangle, a
// numerical Biot-Savart integral, the impedance of an R-L series circuit).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "loopphysics/conductor.h"
#include "meerwdg/meerwdg.h"

namespace {

using meerwdg::Amplifier;

// Field in mA/m per ampere at the centre of a rectangle of half sides a and b,
// height h: H = I a b / (pi r) (1/(a^2+h^2) + 1/(b^2+h^2)), r = sqrt(a^2+b^2+h^2).
double CentreFieldPhysics(double a, double b, double h) {
  const double r = std::sqrt(a * a + b * b + h * h);
  return 1000 * a * b / (std::numbers::pi * r) * (1 / (a * a + h * h) + 1 / (b * b + h * h));
}

// Vertical field in mA/m per ampere at (x, y, h) of the rectangle (0,0)-(W,Len),
// by summing Biot-Savart over short pieces of wire (midpoint rule), clockwise
// as the program walks it. Nothing here shares a line with the program.
double BiotSavartPhysics(double W, double Len, double x, double y, double h) {
  const double corners[5][2] = {{0, 0}, {0, Len}, {W, Len}, {W, 0}, {0, 0}};
  const int steps = 20000;
  double bz = 0;
  for (int side = 0; side < 4; ++side) {
    const double x0 = corners[side][0], y0 = corners[side][1];
    const double dx = (corners[side + 1][0] - x0) / steps, dy = (corners[side + 1][1] - y0) / steps;
    for (int i = 0; i < steps; ++i) {
      const double px = x0 + (i + 0.5) * dx, py = y0 + (i + 0.5) * dy;
      const double rx = x - px, ry = y - py, rz = h;
      const double r3 = std::pow(rx * rx + ry * ry + rz * rz, 1.5);
      bz += (dx * ry - dy * rx) / r3;  // z of dl x r
    }
  }
  // Clockwise seen from above gives a field pointing down: the program counts it positive.
  return -1000 * bz / (4 * std::numbers::pi);
}

TEST(RectangleField, AgreesWithTheClosedFormAtTheCentre) {
  struct Case {
    float W, Len, H;
  } cases[] = {{10, 20, 1.2f}, {4, 30, 1.2f}, {5, 12, 0}, {40, 56.7f, 1.2f}, {2, 10, 3}};
  for (const Case& k : cases) {
    const double want = CentreFieldPhysics(k.W / 2.0, k.Len / 2.0, k.H);
    EXPECT_NEAR(meerwdg::RectangleField(k.W, k.Len, k.H, k.W / 2, k.Len / 2), want, want * 2e-6)
        << k.W << " x " << k.Len << " at " << k.H;
  }
}

TEST(RectangleField, AgreesWithBiotSavartOffCentre) {
  struct Case {
    float W, Len, H, x, y;
  } cases[] = {{10, 20, 1.2f, 1.2f, 10}, {4, 30, 1.2f, 1.2f, 15}, {10, 20, 1.2f, 2, 3}};
  for (const Case& k : cases) {
    const double want = BiotSavartPhysics(k.W, k.Len, k.x, k.y, k.H);
    EXPECT_NEAR(meerwdg::RectangleField(k.W, k.Len, k.H, k.x, k.y), want, want * 1e-5)
        << k.W << " x " << k.Len << " at (" << k.x << ", " << k.y << ")";
  }
}

// The straight-conductor formula both programs share, with LUSVELD's 3.1415:
// the rectangle 0,0 / 0,12 / 5,12 / 5,0 of the loop-field examples.
TEST(SideField, GivesTheLoopFieldExamplesWithThePiOfTheLoopProgram) {
  auto rectangle = [](float x, float y, float h) {
    const float pi = 3.1415f;
    return physics::SideField(x, y, 12, h, pi) + physics::SideField(12 - y, x, 5, h, pi) +
           physics::SideField(5 - x, 12 - y, 12, h, pi) + physics::SideField(y, 5 - x, 5, h, pi);
  };
  EXPECT_NEAR(rectangle(2.5f, 6, 1.2f), 113.2f, 0.05f);
  EXPECT_NEAR(rectangle(2.5f, 6, 0), 137.9f, 0.05f);
  EXPECT_NEAR(rectangle(0, 6, 1.2f), 39.0f, 0.05f);          // the side below contributes 0 (d = 0)
  EXPECT_EQ(physics::SideField(0, 3, 5, 0, 3.1415f), 0.0f);  // on the conductor's line, in its plane
  // Only the constant differs between the two programs: with 3.1415 the
  // centre field is the closed form times pi / 3.1415, with our pi it is the
  // closed form itself (the two lie 3e-5 apart, the tolerance is 2e-6).
  const double exact = CentreFieldPhysics(2.5, 6, 1.2);
  EXPECT_NEAR(rectangle(2.5f, 6, 1.2f), exact * std::numbers::pi / 3.1415, exact * 2e-6);
  EXPECT_NEAR(meerwdg::RectangleField(5, 12, 1.2f, 2.5f, 6), exact, exact * 2e-6);
}

TEST(NominalCurrent, WorkedLoops) {
  // 10 m by 20 m at 1.2 m: the mean of side and centre at I0 falls short of 100.
  auto r = meerwdg::NominalCurrent(10, 20, 1.2f);
  EXPECT_NEAR(r.centreField, 67.49f, 0.005f);
  // 90.835 by the closed physics as well; the worked figure rounds it up.
  EXPECT_NEAR(r.sideField, 90.84f, 0.006f);
  EXPECT_NEAR(70.71f / r.centreField, 1.048f, 0.0005f);
  EXPECT_NEAR(r.mean, 82.94f, 0.005f);
  EXPECT_NEAR(r.current, 1.263f, 0.0005f);
  EXPECT_NEAR(r.sideField * r.current, 115, 0.5f);
  EXPECT_NEAR(r.centreField * r.current, 85, 0.5f);
  EXPECT_NEAR(std::sqrt(r.centreField * r.sideField) * r.current, 99, 0.5f);

  // 4 m by 30 m: the side point lies 1.2 m in from the long side.
  r = meerwdg::NominalCurrent(4, 30, 1.2f);
  EXPECT_NEAR(r.sideField, meerwdg::RectangleField(4, 30, 1.2f, 1.2f, 15), 1e-6f);
  EXPECT_NEAR(70.71f / r.centreField, 0.597f, 0.0005f);
  EXPECT_NEAR(r.mean, 69.91f, 0.005f);
  EXPECT_NEAR(r.current, 0.854f, 0.0005f);
  EXPECT_NEAR(std::sqrt(r.centreField * r.sideField) * r.current, 100, 0.5f);

  // 30 m by 40 m: a mean above 100 keeps I0 (and is above the warning's 119).
  r = meerwdg::NominalCurrent(30, 40, 1.2f);
  EXPECT_GT(r.mean, 119);
  EXPECT_FLOAT_EQ(r.current, 70.71f / r.centreField);
}

TEST(NominalCurrent, NarrowLoopMeasuresAtTheCentreOnly) {
  for (float W : {2.4f, 2.0f, 1.0f}) {
    const auto r = meerwdg::NominalCurrent(W, 10, 1.2f);
    EXPECT_EQ(r.sideField, r.centreField) << W;
    EXPECT_NEAR(r.mean, 70.71f, 1e-4f) << W;
    EXPECT_NEAR(r.centreField * r.current, 100, 1e-3f) << W;
  }
}

TEST(WireData, DiameterAndWindingResistance) {
  auto w = meerwdg::WireData(1.5f, 10, 20);
  EXPECT_NEAR(w.resistance, 0.687f, 0.0005f);
  EXPECT_NEAR(1000 * w.diameter, 1.382f, 0.0005f);
  // pi (d/2)^2 is the cross-section again.
  EXPECT_NEAR(std::numbers::pi * w.diameter * w.diameter / 4 * 1e6, 1.5, 1e-5);
  EXPECT_NEAR(meerwdg::WireData(0.1f, 40, 56.7f).resistance, 33.21f, 0.005f);
  EXPECT_NEAR(meerwdg::WireData(0.1f, 40, 60).resistance, 34.34f, 0.005f);
}

// 10 m by 20 m, 1.5 mm2, windings 2 d apart.
class TenByTwenty : public ::testing::Test {
 protected:
  float d = meerwdg::WireData(1.5f, 10, 20).diameter;
  float Rlus = meerwdg::WireData(1.5f, 10, 20).resistance;
  float s = 2 * d;
};

TEST_F(TenByTwenty, InductancesAndCutOffFrequencies) {
  EXPECT_NEAR(1000 * s, 2.764f, 0.0005f);
  const auto w = meerwdg::WindingInductances(10, 20, d, s, 2 * s);
  EXPECT_NEAR(w.l1, 108.73f, 0.005f);
  EXPECT_NEAR(w.m, 89.10f, 0.005f);
  EXPECT_NEAR(w.k, 0.819f, 0.0005f);

  const float one = meerwdg::ArrangementInductance(1, w.l1, w.m, w.m13, 0);
  EXPECT_NEAR(meerwdg::CutOffFrequency(Amplifier::Voltage, 1, Rlus, 0, one, 1.263f, 10), 1005, 0.5f);
  const float series = meerwdg::ArrangementInductance(2, w.l1, w.m, w.m13, 0);
  EXPECT_NEAR(series, 395.66f, 0.005f);
  EXPECT_NEAR(meerwdg::CutOffFrequency(Amplifier::Voltage, 2, Rlus, 0, series, 1.263f, 10), 553, 0.5f);
  // The -3 dB point of an R-L circuit is R / (2 pi L), whatever the wiring.
  EXPECT_NEAR(meerwdg::CutOffFrequency(Amplifier::Voltage, 2, Rlus, 0, series, 1.263f, 10),
              2 * 0.6868 / (2 * std::numbers::pi * 395.66e-6), 0.5);

  // Two in parallel, three in series and in parallel (the outer pair 2 s
  // apart), worked out by hand; and a neighbour's 1 + kn of 1.5 on 2x serie.
  EXPECT_NEAR(meerwdg::ArrangementInductance(0.5f, w.l1, w.m, w.m13, 0), 98.915f, 0.002f);
  EXPECT_NEAR(meerwdg::ArrangementInductance(3, w.l1, w.m, w.m13, 0), 844.146f, 0.005f);
  EXPECT_NEAR(meerwdg::ArrangementInductance(1.0f / 3, w.l1, w.m, w.m13, 0), 93.776f, 0.002f);
  EXPECT_NEAR(meerwdg::ArrangementInductance(2, w.l1, w.m, w.m13, 0.5f), 593.489f, 0.005f);
}

TEST_F(TenByTwenty, MutualInductanceIsNeverNegative) {
  // Windings 9.99 m apart on a loop 10 m wide hardly couple; far beyond, not at all.
  EXPECT_GE(meerwdg::WindingInductances(10, 20, d, 9.99f, 19.98f).m13, 0.0f);
  EXPECT_EQ(meerwdg::WindingInductances(10, 20, d, 100, 100).m, 0.0f);
}

TEST_F(TenByTwenty, NeighbouringLoop) {
  const float l1 = meerwdg::WindingInductances(10, 20, d, s, s).l1;
  float D = 0.5f;
  const float kn = meerwdg::NeighbourFactor(20, D, 10, 20, d);
  EXPECT_NEAR(1 + kn, 1.082f, 0.0005f);
  EXPECT_NEAR(meerwdg::ArrangementInductance(1, l1, 0, 0, kn), 117.67f, 0.005f);
  const float opposite = meerwdg::NeighbourFactor(-20, D, 10, 20, d);
  EXPECT_NEAR(1 + opposite, 0.918f, 0.0005f);
  EXPECT_NEAR(meerwdg::ArrangementInductance(1, l1, 0, 0, opposite), 99.79f, 0.005f);
  EXPECT_FLOAT_EQ(D, 0.5f);

  float none = 0;
  EXPECT_EQ(meerwdg::NeighbourFactor(0, none, 10, 20, d), 0.0f);
  EXPECT_EQ(none, 0.0f);  // no neighbour: the distance is left alone
  float zero = 0;
  meerwdg::NeighbourFactor(20, zero, 10, 20, d);
  EXPECT_FLOAT_EQ(zero, 2 * d);
}

TEST_F(TenByTwenty, CurrentAmplifierFields) {
  // |Z| = sqrt(R^2 + (2 pi f L)^2), field 100 mA/m per nominal ampere.
  auto physics = [&](double f, double R, double L, double I, double V) {
    const double Z = std::hypot(R, 2 * std::numbers::pi * f * L * 1e-6);
    return std::min(400.0, 100 * V / Z / I);
  };
  EXPECT_NEAR(meerwdg::FieldAt(5000, 1, Rlus, 108.73f, 1.263f, 10), physics(5000, Rlus, 108.73, 1.263, 10),
              0.01);
  EXPECT_NEAR(meerwdg::FieldAt(5000, 2, Rlus, 395.66f, 1.263f, 10),
              physics(5000, 2 * Rlus, 395.66, 1.263 / 2, 10), 0.01);
  EXPECT_NEAR(meerwdg::FieldAt(1000, 3, Rlus, 844.15f, 1.263f, 4),
              physics(1000, 3 * Rlus, 844.15, 1.263 / 3, 4), 0.01);
  // Parallel windings: each carries the whole nominal current.
  EXPECT_NEAR(meerwdg::FieldAt(5000, 0.5f, Rlus, 98.91f, 1.263f, 2), physics(5000, Rlus / 2, 98.91, 1.263, 2),
              0.01);
  for (float f : {1000.0f, 5000.0f}) {
    for (float n : {1.0f, 2.0f, 3.0f, 0.5f, 1.0f / 3}) {
      for (float V : {1.0f, 10.0f, 100.0f}) {
        EXPECT_LE(meerwdg::FieldAt(f, n, Rlus, 50, 0.5f, V), 400.0f);
      }
    }
  }
  // A current amplifier short of voltage: the cut-off goes negative and is shown so.
  EXPECT_LT(meerwdg::CutOffFrequency(Amplifier::Current, 3, 30, 0, 500, 1, 5), 0.0f);
}

}  // namespace
