// SPDX-License-Identifier: GPL-3.0-or-later
// The initialisation of a design: what it sets and what it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fieldengine/design.h"
#include "fieldengine/state.h"

namespace {

// Each field given a value before the call gets one that differs from its starting value, so a
// field that InitialiseDesign skips shows up as a failed comparison.
TEST(InitialiseDesign, StartsAFreshDesignAndKeepsTheRest) {
  auto lv = std::make_unique<lusveld::Engine>();
  lusveld::DesignState& d = lv->design;
  d.current = 3.5f;
  d.joinOperation = "&";
  d.measuringHeight = 2.5f;
  d.beepOn = d.absoluteMode = true;
  d.tedAllowed = d.heightAllowed = d.rotateAllowed = false;
  d.rotationAngle = 270;
  d.loopFileName = "zaal.lus";
  d.counterField = 30;
  d.lastMaxCurrent = 1.25f;
  d.searchHint = true;
  lv->results.state = lusveld::TableState::valid;
  d.loopChecksum = 95;
  d.perimeter = 34;
  // Both arrays are filled whole, index 0 included, because the loop below checks from 0 up to and
  // including kResultPoints.
  lv->results.fieldPerAmpere.fill(12);
  lv->results.seatMark.fill(-888888);

  lusveld::InitialiseDesign(*lv);

  EXPECT_EQ(d.current, 1);
  EXPECT_EQ(d.joinOperation, "+");
  EXPECT_EQ(d.measuringHeight, 1.2f);
  EXPECT_EQ(d.defaultHeight, 1.2f);
  EXPECT_FALSE(d.beepOn);
  EXPECT_FALSE(d.absoluteMode);
  EXPECT_TRUE(d.tedAllowed && d.heightAllowed && d.rotateAllowed);
  EXPECT_EQ(d.rotationAngle, 0);
  EXPECT_EQ(d.loopFileName, "");
  // The lower limit is 50 times the root of 2, about 70.71, and must match to the bit; the upper
  // is twice that, 141.42, and is compared with a tolerance.
  EXPECT_EQ(d.lowerLimit, std::sqrt(2.0f) * 50.0f);
  EXPECT_NEAR(d.upperLimit, 141.42f, 0.01f);
  for (int i = 0; i <= lusveld::kResultPoints; ++i) {
    ASSERT_EQ(lv->results.fieldPerAmpere[i], 0);
    ASSERT_EQ(lv->results.seatMark[i], 0);
  }
  // Left alone.
  EXPECT_EQ(d.counterField, 30);
  EXPECT_EQ(d.lastMaxCurrent, 1.25f);
  EXPECT_TRUE(d.searchHint);
  // The state stays valid although the fields and marks it describes were just zeroed:
  // InitialiseDesign does not touch it.
  EXPECT_EQ(lv->results.state, lusveld::TableState::valid);
  EXPECT_EQ(d.loopChecksum, 95);
  EXPECT_EQ(d.perimeter, 34);
}

}  // namespace
