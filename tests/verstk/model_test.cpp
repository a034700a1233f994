// SPDX-License-Identifier: GPL-3.0-or-later
// The loop model against the worked values for a 40 m loop of 1.5 mm2 wire,
// and the tables it reads.
#include <gtest/gtest.h>

#include <cmath>

#include "verstk/verstk.h"

namespace {

using verstk::ComputeLoopModel;
using verstk::LoopModel;
using verstk::Verstk;

Verstk Loop(float u, float dist = 0) {
  Verstk v;
  verstk::InitialiseVerstk(v);
  v.circumference = u;
  v.p.distance = dist;
  return v;
}

TEST(DesignTables, EntriesAndEnds) {
  Verstk v = Loop(40);
  EXPECT_EQ(v.wireAreas[0], 12);
  EXPECT_FLOAT_EQ(v.wireAreas[1], 0.14f);
  EXPECT_FLOAT_EQ(v.wireAreas[7], 1.5f);
  EXPECT_FLOAT_EQ(v.wireAreas[12], 8);
  EXPECT_EQ(v.cornerFrequencies[0], 11);
  EXPECT_FLOAT_EQ(v.cornerFrequencies[1], 5000);
  EXPECT_FLOAT_EQ(v.cornerFrequencies[10], 312.5f);
  EXPECT_FLOAT_EQ(v.cornerFrequencies[11], 220);
  EXPECT_EQ(v.windingEntries[0], 101);
  struct {
    int m;
    float w;
  } windings[] = {{1, -2}, {2, 1}, {15, 14}, {16, 16}, {21, 26}, {22, 30}, {23, 34}, {101, 346}};
  for (auto k : windings) EXPECT_EQ(v.windingEntries[k.m], k.w) << "LW(" << k.m << ")";
}

// The indices: M = 1 is W = -2, M = 2 one turn, M = 3 two, M = 4 three; G = 7 is 1.5 mm2.
struct WorkedCase {
  const char* name;
  int m;
  int g;
  float dist;
  float r, l;   // ohm, microhenry
  float as, k;  // m, coupling
};

// U = 40 m, A = 1.5 mm2: D = 0.001 x sqrt(6 / pi) = 0.0013820 m,
// L1 = 0.2 x 40 x (ln(160 / 0.0013820) - 2.6) = 72.475 uH; R of one turn
// 0.01717 x 40 / 1.5 = 0.45787 ohm.
const WorkedCase kWorked[] = {
    // A single turn takes no spacing even when one is given.
    {"one turn", 2, 7, 2.5f, 0.45787f, 72.475f, 0, 0.829f},
    // 2 x L1 x 1.829
    {"two turns tight", 3, 7, 0, 0.91573f, 265.11f, 0, 0.829f},
    // L1 x 1.829 / 2, R / 2
    {"two parallel tight", 1, 7, 0, 0.22893f, 66.279f, 0, 0.829f},
    // K = 0.829 - 0.072 x log2(2.5 / 0.0013) = 0.829 - 0.072 x 10.9092 = 0.043538
    {"two turns 2.5 m apart", 3, 7, 2.5f, 0.91573f, 151.26f, 2.5f, 0.043538f},
    // AE = 2.5 x sqrt 2 = 3.5355 m, K = 0.829 - 0.072 x 11.4092 = 0.007538;
    // L = L1 x 3 x (1 + 2 x 0.007538)
    {"three turns 2.5 m apart", 4, 7, 2.5f, 1.3736f, 220.70f, 2.5f, 0.007538f},
    // K would be 0.829 - 0.072 x 16.23 < 0: no coupling, L = 2 L1 and L1 / 2
    {"two turns far apart", 3, 7, 100, 0.91573f, 144.95f, 100, 0},
    {"two parallel far apart", 1, 7, 100, 0.22893f, 36.238f, 100, 0},
    // 0.14 mm2: D = 0.00042220 m, 2D = 0.00084 < 0.0011, so AS stays;
    // K = 0.829 - 0.072 x log2(0.0011 / 0.0013) = 0.84635;
    // L1 = 0.2 x 40 x (ln(160 / 0.0004222) - 2.6) = 81.962 uH; L = 2 L1 x 1.84635
    {"thin wire, close spacing", 3, 1, 0.0011f, 9.8114f, 302.66f, 0.0011f, 0.84635f},
    // 8 mm2: D = 0.0031915 m, so 5 mm becomes 2D = 0.0063831 m;
    // K = 0.829 - 0.072 x log2(0.0063831 / 0.0013) = 0.66371;
    // L1 = 0.2 x 40 x (ln(160 / 0.0031915) - 2.6) = 65.779 uH; L = 2 L1 x 1.66371
    {"spacing below two diameters", 3, 12, 0.005f, 0.17170f, 218.88f, 0.0063831f, 0.66371f},
};

TEST(ComputeLoopModel, WorkedValues) {
  for (const WorkedCase& k : kWorked) {
    Verstk v = Loop(40, k.dist);
    LoopModel lm = ComputeLoopModel(v, k.m, k.g);
    EXPECT_NEAR(lm.resistance, k.r, k.r * 2e-4f) << k.name;
    EXPECT_NEAR(lm.inductance * 1e6f, k.l, k.l * 2e-4f) << k.name;
    EXPECT_NEAR(lm.spacing, k.as, 1e-6f + k.as * 1e-4f) << k.name;
    EXPECT_NEAR(lm.coupling, k.k, 2e-5f) << k.name;
  }
  LoopModel lm = ComputeLoopModel(Loop(40), 7 /* W = 6 */, 7);
  EXPECT_EQ(lm.turns, 6);
  EXPECT_EQ(lm.parallelConductors, 1);
  lm = ComputeLoopModel(Loop(40), 1, 7);
  EXPECT_EQ(lm.turns, 1);
  EXPECT_EQ(lm.parallelConductors, 2);
  EXPECT_NEAR(lm.wireDiameter, 0.0013820f, 1e-7f);
  EXPECT_NEAR(lm.turnInductance * 1e6f, 72.475f, 0.01f);
}

TEST(ComputeLoopModel, CorrectionFactorsScale) {
  Verstk v = Loop(40);
  v.p.inductanceFactor = 1.5f;
  v.p.resistanceFactor = 0.5f;
  LoopModel lm = ComputeLoopModel(v, 3, 7);
  EXPECT_NEAR(lm.inductance * 1e6f, 265.11f * 1.5f, 0.1f);
  EXPECT_NEAR(lm.resistance, 0.91573f * 0.5f, 1e-4f);
}

TEST(ComputeLoopModel, NoLoopIsANumericFailure) {
  for (float u : {0.0f, -5.0f, NAN}) {
    Verstk v = Loop(u);
    EXPECT_THROW(ComputeLoopModel(v, 3, 7), verstk::NumericFailure) << u;
  }
  // A loop a few wire diameters round: ln(4U / D) is below 2.6 and the
  // formula gives no positive inductance.
  Verstk tiny = Loop(0.002f);
  EXPECT_THROW(ComputeLoopModel(tiny, 2, 12), verstk::NumericFailure);
}

}  // namespace
