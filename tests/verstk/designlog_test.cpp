// SPDX-License-Identifier: GPL-3.0-or-later
// verstk.log: what the stop key S leaves of the design on the screen, which
// loop it belongs to, the keys that leave no log, and a write that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "console/files/textfile.h"
#include "fieldengine/designlog.h"
#include "verstk_support.h"

namespace {

using namespace verstk_test;
using lusveld::AmplifierDesign;

// A whole log of the full form (no points): it belongs to loop 95.
const std::string kFullLog = "95,1,34,1.2\r\n12,0,.6,12\r\n0,5,.3,5\r\n999,5,0,0\r\n";

class DesignLog : public InFolder {
 protected:
  // The program on a log of loop 95 with the current i1, ended by keys.
  static ProgramRun& Run(ProgramRun& run, const std::string& keys, float i1 = 1) {
    WriteLog("95," + std::to_string(i1) + ",34,1.2\r\n12,0,.6,12\r\n0,5,.3,5\r\n999,5,0,0\r\n");
    verstk::ReadLoopLog(run.v);
    run.Go(keys);
    return run;
  }
  static std::optional<AmplifierDesign> Logged() {
    if (!fs::is_regular_file(lusveld::kDesignLogName)) return std::nullopt;
    con::TextReader reader{fs::path(lusveld::kDesignLogName)};
    return lusveld::ReadDesignLog(reader);
  }
};

// Within a relative 1e-4 of the value worked out by hand.
void ExpectNear(float got, double want, const char* what) {
  EXPECT_NEAR(got, want, std::fabs(want) * 1e-4 + 1e-6) << what;
}

// The worked example of the manual: 1 A, 34 m, no transformer, W W f f f
// (two turns, 1750 Hz); the search thins the wire to 0.28 mm2. By hand:
// R = 0.01717 x 2 x 34 / 0.28 = 4.16986 ohm; D = 0.59708 mm, L1 = 0.2 x 34 x
// (ln(136 / 0.00059708) - 2.6) = 66.205 uH, L = L1 x 2 x 1.829 = 242.18 uH.
// XF = 2 pi 1750 L = 2.663 ohm < R, so no resistor, and R + 0 >= ZOUT = 4:
// none to raise it either. Corner R / (2 pi L) = 2740.3 Hz. Z1 = 4.43882 ohm,
// V1 = sqrt 2 x Z1 x 4 x 1 / 2 = 12.5549 V (above V5 = 4.337 V); current
// 4 x 1 x sqrt(1 + 100/100) / 2 = 2.82843 A; rated sqrt(42.25 x 4) = 13 V and
// sqrt(42.25 / 4) = 3.25 A.
TEST_F(DesignLog, StopWritesTheDirectDesignOnTheScreen) {
  ProgramRun run;
  Run(run, "V\n\nWWfffS");
  ASSERT_EQ(run.ended, SceneEnd::Returned);
  EXPECT_EQ(run.Row(12), "          ║  ingang  12.55 Veff(max  13.00)   └───Rlus──────L─────┘ ║");
  const std::optional<AmplifierDesign> d = Logged();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->logChecksum, 95);
  EXPECT_EQ(d->current, 1);
  EXPECT_EQ(d->perimeter, 34);
  EXPECT_EQ(d->kind, lusveld::kDesignVoltageAmplifier);
  EXPECT_EQ(d->windings, 2);
  EXPECT_FLOAT_EQ(d->wire, 0.28f);
  EXPECT_EQ(d->correction, 0);
  EXPECT_EQ(d->transformer, 0);
  ExpectNear(d->corner, 2740.33, "corner");
  ExpectNear(d->voltage, 12.5549, "voltage");
  ExpectNear(d->turnCurrent, 2.82843, "current");
  ExpectNear(d->inductance, 242.180, "L");
  ExpectNear(d->ratedVoltage, 13, "rated voltage");
  ExpectNear(d->ratedCurrent, 3.25, "rated current");
  EXPECT_EQ(d->reserve, 100);
}

// A correction resistor that raises the load to ZOUT: one turn of 8 mm2 at
// 5000 Hz. R = 0.01717 x 34 / 8 = 0.072973 ohm; D = 3.1915 mm, L = L1 =
// 0.2 x 34 x (ln(136 / 0.0031915) - 2.6) = 54.807 uH; XF = 2 pi 5000 L =
// 1.72180 ohm, S = XF - R = 1.64883; R + S = 1.7218 < 4, so the resistor
// becomes 4 - R = 3.92703 ohm and the corner 4 / (2 pi L) = 11616 Hz.
TEST_F(DesignLog, TheCorrectionThatTheDirectPanelShows) {
  ProgramRun run;
  Run(run, "V\n\nWS");
  ASSERT_EQ(run.ended, SceneEnd::Returned);
  const std::optional<AmplifierDesign> d = Logged();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windings, 1);
  EXPECT_EQ(d->wire, 8);
  ExpectNear(d->correction, 3.92703, "correction");
  ExpectNear(d->corner, 11616, "corner");
  ExpectNear(d->inductance, 54.807, "L");
}

// With a transformer the search thins two parallel wires to 0.14 mm2:
// R = 0.01717 x 34 / (0.14 x 2) = 2.08493 ohm, L = 62.700 uH, corner
// R / (2 pi L) = 5292 Hz above 5000, so no resistor. T = sqrt(4 / R) =
// 1.38511: the amplifier side has the higher voltage. On the loop side, with
// QT = sqrt(1 + (5 + 100) / 100) = 1.43178: Z1T = 2.12182 ohm, voltage
// QT x Z1T x 4 = 12.1519 V, current QT x 4 = 5.72713 A; the amplifier's
// 13 V and 3.25 A become 13 / T = 9.38553 V and 3.25 x T = 4.50161 A.
TEST_F(DesignLog, TheTransformerDesignOnTheLoopSide) {
  ProgramRun run;
  run.v.p.trafo = 1;
  Run(run, "V\n\ns");
  ASSERT_EQ(run.ended, SceneEnd::Returned);
  // The panel: the ratio 1:(1/T) and the amplifier side's current 5.727 / T.
  EXPECT_EQ(run.Row(8), "          ║ ┌────────┐1:0.72   0.00 ohm   0 W ││MEETHOOGTE 1.20 m││ ║");
  EXPECT_EQ(run.Row(11), "          ║   │ │     4.13 Aeff   (400mA/m)   │└─────────────────┘│ ║");
  const std::optional<AmplifierDesign> d = Logged();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->kind, lusveld::kDesignVoltageAmplifier);
  EXPECT_EQ(d->windings, lusveld::kDesignParallelConductors);
  EXPECT_FLOAT_EQ(d->wire, 0.14f);
  EXPECT_EQ(d->correction, 0);
  ExpectNear(d->transformer, 1.38511, "T");
  ExpectNear(d->corner, 5292.28, "corner");
  ExpectNear(d->voltage, 12.1519, "voltage");
  ExpectNear(d->turnCurrent, 5.72713, "current");
  ExpectNear(d->inductance, 62.7002, "L");
  ExpectNear(d->ratedVoltage, 9.38553, "rated voltage");
  ExpectNear(d->ratedCurrent, 4.50161, "rated current");
  EXPECT_EQ(d->reserve, 105);  // as the panel: the transformer's loss with the reserve
}

// The current amplifier, 2.5 A on two parallel wires of 8 mm2: R = 0.036486
// ohm, L = 50.121 uH; Z1 = 0.317025 ohm, so the loop needs sqrt 2 x 2.5 x 4 x
// Z1 = 4.48346 V; current sqrt 2 x 4 x 2.5 = 14.1421 A; the corner
// sqrt((13^2 - 0.5 R^2 2^2) / (2 pi^2 2^2 L^2)) = 29189 Hz.
TEST_F(DesignLog, TheCurrentAmplifier) {
  ProgramRun run;
  Run(run, "A\n\nS", 2.5f);
  ASSERT_EQ(run.ended, SceneEnd::Returned);
  const std::optional<AmplifierDesign> d = Logged();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->logChecksum, 95);
  EXPECT_EQ(d->current, 2.5f);
  EXPECT_EQ(d->kind, lusveld::kDesignCurrentAmplifier);
  EXPECT_EQ(d->windings, lusveld::kDesignParallelConductors);
  EXPECT_EQ(d->wire, 8);
  EXPECT_EQ(d->correction, 0);
  EXPECT_EQ(d->transformer, 0);
  ExpectNear(d->corner, 29189.2, "corner");
  ExpectNear(d->voltage, 4.48346, "voltage");
  ExpectNear(d->turnCurrent, 14.1421, "current");
  ExpectNear(d->inductance, 50.1213, "L");
  EXPECT_EQ(d->ratedVoltage, 13);
  EXPECT_EQ(d->ratedCurrent, 0);
  EXPECT_EQ(d->reserve, 100);
}

// The design belongs to the loop of a whole lusveld.log with results, and to
// none once the loop values were asked on the start screen.
TEST_F(DesignLog, TheLoopItBelongsTo) {
  const std::string fullOfNoLength = "95,1,0,1.2\r\n12,0,.6,12\r\n0,5,.3,5\r\n999,5,0,0\r\n";
  const struct {
    const char* name;
    std::string log;  // empty: none
    float wait;
    std::string keys;
    float checksum;
  } cases[] = {
      {"full log", kFullLog, 0, "V\n\nS", 95},
      {"full log, back to the start screen", kFullLog, 0, "V\n\nBA\n\nS", 95},
      {"the generator's short form", "999,1,34,1.2\r\n", 0, "V\n\nS", 0},
      {"record 1 alone", "95,1,34,1.2\r\n", 0, "V\n\nS", 0},
      {"full log cut short", kFullLog.substr(0, kFullLog.size() - 5), 0, "V\n\nS", 0},
      {"no log: the values typed", "", 0, "1\n34\nV\n\nS", 0},
      {"full log, asked all the same (trace)", kFullLog, -0.01f, "\n\nV\n\nS", 0},
      // The design fails on a circumference of 0; the values are asked again.
      {"full log, asked after a failure", fullOfNoLength, 0, "V\n\n\n34\nV\n\nS", 0},
  };
  for (const auto& k : cases) {
    fs::remove("lusveld.log");
    fs::remove(lusveld::kDesignLogName);
    if (!k.log.empty()) WriteLog(k.log);
    ProgramRun run;
    run.v.p.wait = k.wait;
    verstk::ReadLoopLog(run.v);
    run.Go(k.keys);
    ASSERT_EQ(run.ended, SceneEnd::Returned) << k.name;
    const std::optional<AmplifierDesign> d = Logged();
    ASSERT_TRUE(d) << k.name;
    EXPECT_EQ(d->logChecksum, k.checksum) << k.name;
    EXPECT_EQ(d->perimeter, 34) << k.name;
  }
}

// Only S writes: the other stop keys, Esc and Ctrl-C leave no log, and an
// old one stays as it was.
TEST_F(DesignLog, OtherKeysWriteNothing) {
  for (const char* key : {"e", "E", "q", "Q", "9", "\x1b", "\x03", "B"}) {
    fs::remove(lusveld::kDesignLogName);
    ProgramRun run;
    Run(run, std::string("V\n\nW") + key);
    EXPECT_FALSE(fs::exists(lusveld::kDesignLogName)) << int(key[0]);
  }
  WriteLog("old", std::string(lusveld::kDesignLogName));
  ProgramRun run;
  Run(run, "V\n\nQ");
  EXPECT_EQ(con::ReadWholeFile(fs::path(lusveld::kDesignLogName)), "old");
}

// verstk.log a folder: one line on row 24 says so, and the program still
// ends with the design on the screen.
TEST_F(DesignLog, AWriteThatFailsIsShown) {
  ProgramRun before;
  Run(before, "V\n\nW");
  fs::create_directory(lusveld::kDesignLogName);
  ProgramRun run;
  Run(run, "V\n\nWS");
  ASSERT_EQ(run.ended, SceneEnd::Returned);
  EXPECT_EQ(run.Row(24), "verstk.log kan niet worden geschreven: is een map.");
  for (int r = 1; r <= 23; ++r) EXPECT_EQ(run.Row(r), before.Row(r)) << "row " << r;
  EXPECT_TRUE(fs::is_directory(lusveld::kDesignLogName));
}

}  // namespace
