// SPDX-License-Identifier: GPL-3.0-or-later
// The drive as built against circuit arithmetic by hand: R from the wire,
// Z = R + Rs + jwL, the quadrature channels' -wM and +wM, the suite's 4 x I
// at 1 kHz and 0.707 x I at 5 kHz.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fieldreport/verdict/drive.h"

namespace {

using lusrapp::Connection;
using lusrapp::DriveInput;

constexpr double kPi = std::numbers::pi;
// The suite keeps copper's 0.01717 ohm mm2/m in single precision: figures
// agree with the hand's double to about 1e-7 of their size, so to 1e-6.

double W(double f) { return 2 * kPi * f; }
double Db(double a, double b) { return 20 * std::log10(a / b); }

// One 10 x 20 m loop of 1.5 mm2, its L as laid given (uH).
DriveInput OneLoop(double L, double current = 1.263) {
  DriveInput in;
  in.loops = {{60, std::nullopt, 1, 0}};
  in.inductance = {{L}};
  in.crossSection = 1.5;
  in.current = current;
  return in;
}

TEST(Drive, AVoltageAmplifierWithAndWithoutItsSeriesResistor) {
  const double R = 0.01717 * 60 / 1.5, L = 109.2e-6, I = 1.263;
  auto z = [&](double rs, double f) { return std::hypot(R + rs, W(f) * L); };
  DriveInput in = OneLoop(109.2, I);
  const lusrapp::Drive bare = lusrapp::Drives(in).front();
  ASSERT_TRUE(bare.problem.empty()) << bare.problem;
  EXPECT_NEAR(bare.resistance, R, 1e-6);
  EXPECT_NEAR(bare.cornerFrequency, R / (W(1) * L), 0.01);
  EXPECT_NEAR(bare.current400, 4 * I, 1e-12);
  EXPECT_NEAR(bare.current5k, 0.707 * I, 1e-12);
  EXPECT_NEAR(bare.voltage1k, 4 * I * z(0, 1000), 1e-6);
  EXPECT_NEAR(bare.voltage5k, 0.707 * I * z(0, 5000), 1e-6);
  EXPECT_NEAR(bare.loopPower, 16 * I * I * R, 1e-6);
  EXPECT_NEAR(bare.response.at5k, Db(z(0, 1000), z(0, 5000)), 1e-6);
  EXPECT_NEAR(bare.response.at100, Db(z(0, 1000), z(0, 100)), 1e-6);
  EXPECT_FALSE(bare.response.meets);  // about -12 dB at 5 kHz

  in.amplifier.seriesResistance = 2;
  const lusrapp::Drive two = lusrapp::Drives(in).front();
  EXPECT_NEAR(two.cornerFrequency, (R + 2) / (W(1) * L), 0.01);
  EXPECT_NEAR(two.response.at5k, Db(z(2, 1000), z(2, 5000)), 1e-6);
  EXPECT_NEAR(two.resistorPower, 16 * I * I * 2, 1e-6);
  EXPECT_FALSE(two.response.meets);

  // |Z(5k)| = 10^(3/20) |Z(1k)| solved for R + Rs: the least resistor that
  // meets, written up to the next hundredth of an ohm.
  const double k = std::pow(10, 3.0 / 10);
  const double least = std::sqrt((25 - k) * std::pow(W(1000) * L, 2) / (k - 1)) - R;
  const std::optional<double> rs = lusrapp::SeriesResistorFor(bare, {});
  ASSERT_TRUE(rs);
  EXPECT_GE(*rs, least);
  EXPECT_LE(*rs, least + 0.015);
  EXPECT_NEAR(*rs * 100, std::round(*rs * 100), 1e-9);
  EXPECT_TRUE(lusrapp::ResponseWith(bare, false, {}, *rs).meets);
  EXPECT_NEAR(lusrapp::ResponseWith(bare, false, {}, least).at5k, -3, 1e-6);
  EXPECT_FALSE(lusrapp::ResponseWith(bare, false, {}, least - 0.01).meets);
}

TEST(Drive, TheMeasuredMetalLossShapesTheResponse) {
  const lusrapp::MetalLoss loss = {{5000, -2}, {100, 0.5}};
  EXPECT_NEAR(lusrapp::MetalLossAt(loss, 5000), -2, 1e-12);
  EXPECT_NEAR(lusrapp::MetalLossAt(loss, std::sqrt(5.0) * 1000), -1, 1e-12);  // halfway in log f
  EXPECT_NEAR(lusrapp::MetalLossAt(loss, std::sqrt(10.0) * 100), 0.25, 1e-12);
  EXPECT_NEAR(lusrapp::MetalLossAt(loss, 1000), 0, 1e-12);
  EXPECT_NEAR(lusrapp::MetalLossAt(loss, 10000), -2, 1e-12);  // the end's value beyond it
  EXPECT_NEAR(lusrapp::MetalLossAt(loss, 50), 0.5, 1e-12);
  EXPECT_EQ(lusrapp::MetalLossAt({}, 5000), 0);

  // A current amplifier keeps the current flat: the metal loss is the response.
  DriveInput in = OneLoop(109.2);
  in.amplifier.current = true;
  in.metalLoss = loss;
  const lusrapp::Drive d = lusrapp::Drives(in).front();
  EXPECT_NEAR(d.response.at5k, -2, 1e-12);
  EXPECT_NEAR(d.response.at100, 0.5, 1e-12);
  EXPECT_TRUE(d.response.meets);
  in.metalLoss = {{5000, -4}};
  EXPECT_FALSE(lusrapp::Drives(in).front().response.meets);
  // No resistor mends a loss of the metal's own.
  in.amplifier.current = false;
  EXPECT_FALSE(lusrapp::SeriesResistorFor(lusrapp::Drives(in).front(), in.metalLoss));
  // Where the inductive fall and the metal add up: both count.
  in.metalLoss = {{5000, -1}};
  in.amplifier.seriesResistance = 6;
  const double R = 0.01717 * 60 / 1.5 + 6, L = 109.2e-6;
  EXPECT_NEAR(lusrapp::Drives(in).front().response.at5k,
              Db(std::hypot(R, W(1000) * L), std::hypot(R, W(5000) * L)) - 1, 1e-6);
}

// Two loops of 100 uH each, M = -10 uH, 0.5 ohm each (perimeter 43.68 m of 1.5 mm2).
DriveInput Pair(Connection c, double sign2, int channel2) {
  DriveInput in;
  const double P = 0.5 * 1.5 / 0.01717;
  in.loops = {{P, std::nullopt, 1, 0}, {P, std::nullopt, sign2, channel2}};
  in.inductance = {{100, -10}, {-10, 100}};
  in.crossSection = 1.5;
  in.current = 1;
  in.connection = c;
  return in;
}

TEST(Drive, TheConnectionAndTheMutualInductance) {
  auto z = [](const lusrapp::Drive& d, double f) { return d.Impedance(f); };
  // In series: 2R + jw(L1 + L2 + 2 s1 s2 M).
  const auto plus = lusrapp::Drives(Pair(Connection::series, 1, 0));
  ASSERT_EQ(plus.size(), 1u);
  EXPECT_NEAR(plus[0].inductance, 180, 1e-6);
  EXPECT_NEAR(z(plus[0], 1000).real(), 1, 1e-6);
  EXPECT_NEAR(lusrapp::Drives(Pair(Connection::series, -1, 0))[0].inductance, 220, 1e-6);
  // Each its own amplifier, in phase: L + s1 s2 M each.
  const auto apart = lusrapp::Drives(Pair(Connection::separate, 1, 0));
  ASSERT_EQ(apart.size(), 2u);
  EXPECT_NEAR(apart[0].inductance, 90, 1e-6);
  EXPECT_NEAR(apart[1].inductance, 90, 1e-6);
  EXPECT_NEAR(z(apart[1], 1000).real(), 0.5, 1e-6);
  // In quadrature, the second 90 degrees ahead: R1 - wM and R2 + wM.
  const auto quad = lusrapp::Drives(Pair(Connection::separate, 1, 1));
  ASSERT_EQ(quad.size(), 2u);
  EXPECT_NEAR(quad[0].inductance, 100, 1e-6);
  for (double f : {100.0, 1000.0, 5000.0}) {
    EXPECT_NEAR(z(quad[0], f).real(), 0.5 + W(f) * 10e-6, 1e-6) << f;
    EXPECT_NEAR(z(quad[1], f).real(), 0.5 - W(f) * 10e-6, 1e-6) << f;
    EXPECT_NEAR(z(quad[1], f).imag(), W(f) * 100e-6, 1e-6) << f;
  }
  EXPECT_NEAR(quad[1].voltage1k, 4 * std::abs(std::complex<double>(0.5 - W(1000) * 10e-6, W(1000) * 100e-6)),
              1e-6);
  // What cannot be wired says so.
  EXPECT_FALSE(lusrapp::Drives(Pair(Connection::series, 1, 1))[0].problem.empty());
  DriveInput three = Pair(Connection::separate, 1, 1);
  three.loops.push_back({10, std::nullopt, 1, 2});
  three.inductance = {{100, 0, 0}, {0, 100, 0}, {0, 0, 100}};
  EXPECT_FALSE(lusrapp::Drives(three)[0].problem.empty());
}

}  // namespace
