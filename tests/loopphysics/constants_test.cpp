// SPDX-License-Identifier: GPL-3.0-or-later
// The constants written once for every program: the good band must be the
// very floats LUSVELD has always counted with, and their double the value
// lusrapp judges by, so that no point at the band's edge changes side.
#include "loopphysics/constants.h"

#include <gtest/gtest.h>

#include <cmath>

#include "loopphysics/counterfield.h"

TEST(GoodBand, IsLusveldsFloatsAndTheirDouble) {
  volatile float fifty = 50.0f, hundred = 100.0f;  // computed at run time, in float
  EXPECT_EQ(physics::kGoodBandLow, std::sqrt(2.0f) * fifty);
  EXPECT_EQ(physics::kGoodBandHigh, std::sqrt(2.0f) * hundred);
  // Widened, they lie within a float's rounding of the exact 50 sqrt 2 and 100 sqrt 2.
  EXPECT_NEAR(static_cast<double>(physics::kGoodBandLow), 50 * std::sqrt(2.0), 4e-6);
  EXPECT_NEAR(static_cast<double>(physics::kGoodBandHigh), 100 * std::sqrt(2.0), 8e-6);
  EXPECT_EQ(static_cast<double>(physics::kGoodBandLow), 70.71067810058594);
}

TEST(CounterField, PullsTheFieldTowardsZeroInBothPrecisions) {
  struct Case {
    double F, c, I, corrected;
  } cases[] = {
      {120, 5, 2, 110},    // 120 - 5 * 2
      {-120, 5, 2, -110},  // -120 + 5 * 2
      {120, 5, -2, 110},   // the current's sign does not matter
      {0, 5, 2, -10},      // a zero field counts as positive
      {30, 0, 4, 30},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(physics::CounterFieldCorrected(k.F, k.c, k.I), k.corrected) << k.F << " " << k.I;
    EXPECT_EQ(physics::CounterFieldCorrected(static_cast<float>(k.F), static_cast<float>(k.c),
                                             static_cast<float>(k.I)),
              static_cast<float>(k.corrected));
  }
}
