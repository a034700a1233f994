// SPDX-License-Identifier: GPL-3.0-or-later
// The voltage-amplifier design, whole screens against values worked out by
// hand from the design rules, for a 34 m loop (5 x 12 m) with the defaults:
// RES 100 (Q = sqrt 2), TLOSS 5 (QT = sqrt 2.05), ZOUT 4, PAMP 42.25
// (VA = sqrt(42.25 x 4) = 13 V, supply 2.83 x 13 + 3 = 39.79 V).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "verstk_support.h"

namespace {

// The 34 m loop of the correction-resistor cases: 1 A, 13 V amplifier,
// windings entry 3, corner entry 4; the wire is the case's own.
verstk::Verstk Loop34m() {
  verstk::Verstk v;
  verstk::InitialiseVerstk(v);
  v.loopCurrent = 1;
  v.circumference = 34;
  v.measuringHeight = 1.2f;
  v.amplifierVoltage = 13;
  v.windingIndex = 3;
  v.cornerIndex = 4;
  return v;
}

using namespace verstk_test;

const std::string kTop = "          ╔═════════════════════════════════════════════════════════╗";
const std::string kSeparator = "          ╠═════════════════════════════════════════════════════════╣";
const std::string kBottom = "          ╚═════════════════════════════════════════════════════════╝";
const std::string kRow6 = "          ║ SPANNINGS-                        ┌──^──────────v─────┐ ║";
const std::string kFilterRows17to21[] = {
    "          ║ 600 ohm▒    │  Cc  │      ▒     of 100k ohm  Cc mag 41 %║",
    "          ║ lijn-  ▒680 └─▒▒▒▒─┘10kohm▒330  micr.ingang   meer zijn.║",
    "          ║ uitg.o─┴──────────────────┴─>─o spann.verst.            ║",
    "          ║   De 330 ohm mag kleiner bij te grote uitgangsspanning. ║",
    kBottom,
};
const std::string kTooSmall = "Versterker te klein: meer watt(menu P) of  f  of  w of draadafstand(menu P).";

class VoltageDesign : public InFolder {};

// Direct design, 1 A per turn. Keys W W f f f: two turns in series (M = 3)
// and a corner of 1750 Hz (J = 4). On the way the search at 3500 Hz left
// 2.5 mm2 and at 2500 Hz made the wire thinner down to 0.28 mm2, where the
// wire alone passes ZOUT (R = 4.17 ohm) and RCHULP becomes 0; at 1750 Hz it
// starts there and stops at once. The last step, by hand:
//   A = 0.28, D = 0.001 x sqrt(1.12 / pi) = 0.00059708 m
//   R = 0.01717 x 2 x 34 / 0.28 = 4.16986 ohm
//   L1 = 0.2 x 34 x (ln(136 / 0.00059708) - 2.6) = 66.2056 uH
//   L = L1 x 2 x 1.829 = 242.180 uH
//   XF = 2 pi 1750 L = 2.66291 < R, so S = 0; R + S > ZOUT, so RCHULP = 0
//   Z1 = sqrt(4.16986^2 + 1.52166^2) = 4.43882, Z5 = sqrt(R^2 + 7.60829^2) = 8.67606
//   FC = 4.16986 / (2 pi L) = 2740.33 Hz, CC = 5000 x 3183.1 / 2740.33 = 5807.9 pF
//   V1 = sqrt2 x 4.43882 x 4 x 1 / 2 = 12.5549 V, V5 = sqrt2 x 8.67606 x 0.707 / 2 = 4.3374
//   VN = 12.5549 < VA: no message; PS = (sqrt2 x 2)^2 x 0 = 0
//   wattage sqrt2 x 13 x 4 / 2 = 36.770 W; 400 mA/m current sqrt2 x 2 = 2.8284 A;
//   100 mA/m current sqrt2 / 2 = 0.7071 A; diameter 1.13 x sqrt 0.28 = 0.598 mm
// Rows 4 to 16 of that design: the panel and, where its bottom border was,
// the top of the correction filter.
const std::vector<std::string> kTwoTurnsThinWireRows = {
    "          ║  4.0 ohm versterker  36.8 Weff      kantelfreq  2740 Hz ║",
    "          ║ incl 100% reserve watt         0.28mm2  afstand 0.00 m  ║",
    kRow6,
    "          ║ VERSTERKER         CORR.WEERSTAND │┌────────────^────┐│ ║",
    "          ║ ┌────────┐         0.00 ohm   0 W ││MEETHOOGTE 1.20 m││ ║",
    "          ║ │  40 V==│─>──────────▒▒▒▒▒▒▒▒────││  2 wdg serie    ││ ║",
    "          ║ └────────┘─v──────────────────────│┤omtrek 1x  34.0 m││ ║",
    "          ║   │ │     2.83 Aeff   (400mA/m)   │└─────────────────┘│ ║",
    "          ║  ingang  12.55 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
    "          ║           0.71 Aeff   (100mA/m)     4.17 ohm    242.2µH ║",
    kTop,
    "          ║KANTELFREQUENTIECORRECTIEFILTER 6 dB/okt vanaf  2740 Hz  ║",
    "          ║ Van  o─┬────┬──║║──┬──────┬─>─o Naar 600ohm  Cc= 5808 pF║",
};

TEST_F(VoltageDesign, DirectTwoTurnsWithFilter) {
  WriteLog("95,1,34,1.2\r\n");
  ProgramRun run;
  run.v.loopCurrent = 0;
  verstk::ReadLoopLog(run.v);
  run.Go("V\n\nWWfff");
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);  // waiting in the key loop
  EXPECT_EQ(run.v.windingIndex, 3);
  EXPECT_EQ(run.v.cornerIndex, 4);
  EXPECT_EQ(run.v.wireIndex, 2);
  ExpectRows(run.t, 1,
             {kTop, "          ║ SPANN.VERSTERKER,      CORRECTIEWEERSTAND,RINGLEIDING   ║", kSeparator});
  ExpectRows(run.t, 4, kTwoTurnsThinWireRows);
  ExpectRows(run.t, 17, {std::begin(kFilterRows17to21), std::end(kFilterRows17to21)});
  ExpectRows(run.t, 22,
             {
                 "Aantal windingen W =  2      F =  1.75 kHz       D= 0.28 mm2 (0.60 mm dik)",
                 kHelpRow,
                 kBottomRow,
                 "",
             });
  EXPECT_NEAR(run.v.vs.directVoltage, 12.5549f, 1e-3f);
  EXPECT_NEAR(run.v.vs.directCapacitance, 5807.9f, 0.5f);
}

// Transformer design (TRAFO 1), same loop, keys W W f f: M = 3, 2500 Hz.
// The search starts from 8 mm2 and makes the wire thinner while the bare
// loop's R / (2 pi L) lies below 2500 Hz: 1954 Hz at 0.4 mm2, 2740 Hz at
// 0.28 mm2, where it stops. The loop is the one above, and:
//   XF = 2 pi 2500 L = 3.80415 < R, so S = 0; T = sqrt(4 / 4.16986) = 0.979421
//   (between 0.917 and 1.0905: no transformer needed), 1 / T = 1.02101
//   FCT = 2740.33 Hz, CCT = 5807.9 pF, PST = 0
//   V1T = T x sqrt2.05 x 4.43882 x 4 / 2 = 12.4493 V, V5T = ... x 8.67606 x 0.707 / 2
//   = 4.3009; VNT = 12.4493 < 13: no message
//   wattage sqrt2.05 x 13 x (4 / T) / 2 = 38.009 W; 400 mA/m (4 / T) x sqrt2.05 / 2
//   = 2.9237 A; 100 mA/m (1 / T) x sqrt2.05 / 2 = 0.7309 A; reserve 5 + 100 = 105 %
TEST_F(VoltageDesign, TransformerNotNeeded) {
  ProgramRun run;
  run.Loop(1, 34);
  run.v.p.trafo = 1;
  run.Go("V\n\nWWff");
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
  EXPECT_EQ(run.v.wireIndex, 2);
  ExpectRows(run.t, 1,
             {
                 "          ╔═════════DIT MAG ZONDER TRAFO 0.9170<1:T<1.0905══════════╗",
                 "          ║ SPANN.VERSTERKER,TRAFO,CORRECTIEWEERSTAND,RINGLEIDING   ║",
                 kSeparator,
                 "          ║  4.0 ohm versterker  38.0 Weff      kantelfreq  2740 Hz ║",
                 "          ║ incl 105% reserve watt         0.28mm2  afstand 0.00 m  ║",
                 kRow6,
                 "          ║ VERSTERKER TRAFO   CORR.WEERSTAND │┌────────────^────┐│ ║",
                 "          ║ ┌────────┐1:1.02   0.00 ohm   0 W ││MEETHOOGTE 1.20 m││ ║",
                 "          ║ │  40 V==│─>─▒▒▒──────▒▒▒▒▒▒▒▒────││  2 wdg serie    ││ ║",
                 "          ║ └────────┘─v─▒▒▒──────────────────│┤omtrek 1x  34.0 m││ ║",
                 "          ║   │ │     2.92 Aeff   (400mA/m)   │└─────────────────┘│ ║",
                 "          ║  ingang  12.45 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
                 "          ║           0.73 Aeff   (100mA/m)     4.17 ohm    242.2µH ║",
                 kTop,
                 "          ║KANTELFREQUENTIECORRECTIEFILTER 6 dB/okt vanaf  2740 Hz  ║",
                 "          ║ Van  o─┬────┬──║║──┬──────┬─>─o Naar 600ohm  Cc= 5808 pF║",
             });
  ExpectRows(run.t, 17, {std::begin(kFilterRows17to21), std::end(kFilterRows17to21)});
  EXPECT_EQ(run.Row(22), "Aantal windingen W =  2      F =  2.50 kHz       D= 0.28 mm2 (0.60 mm dik)");
}

// The start design with 2.5 A per turn: two parallel conductors of 8 mm2
// at 5000 Hz. R = 0.01717 x 34 / 16 = 0.036486 ohm; L1 = 0.2 x 34 x
// (ln(136 / 0.0031915) - 2.6) = 54.808 uH, L = L1 x 1.829 / 2 = 50.121 uH.
// XF = 2 pi 5000 L = 1.57461, S = 1.53812; R + S < 4, so RCHULP = 4 - R = 3.96351
// and FC = 4 / (2 pi L) = 12702 Hz: no correction area. Z1 = sqrt(4^2 +
// 0.314923^2) = 4.01238; V1 = sqrt2 x 4.01238 x 10 = 56.744 V > 13: too small,
// and the search leaves the wire alone. PS = (sqrt2 x 10)^2 x 3.96351 = 792.7 W;
// wattage sqrt2 x 13 x 10 = 183.85 W; currents 14.14 A and 3.54 A.
TEST_F(VoltageDesign, DirectTooSmallWithoutCorrection) {
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.Go("v\nn\n");
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
  ExpectRows(run.t, 4,
             {
                 "          ║  4.0 ohm versterker 183.8 Weff      kantelfreq 12702 Hz ║",
                 "          ║ incl 100% reserve watt         8.00mm2  afstand 0.00 m  ║",
                 kRow6,
                 "          ║ VERSTERKER         CORR.WEERSTAND │┌────────────^────┐│ ║",
                 "          ║ ┌────────┐         3.96 ohm 793 W ││MEETHOOGTE 1.20 m││ ║",
                 "          ║ │  40 V==│─>──────────▒▒▒▒▒▒▒▒────││  2 wdg parallel ││ ║",
                 "          ║ └────────┘─v──────────────────────│┤omtrek 1x  34.0 m││ ║",
                 "          ║   │ │    14.14 Aeff   (400mA/m)   │└─────────────────┘│ ║",
                 "          ║  ingang  56.74 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
                 "          ║           3.54 Aeff   (100mA/m)     0.04 ohm     50.1µH ║",
                 kBottom,
                 "",
                 "",
                 "",
                 "",
                 "",
                 "",
                 kTooSmall,
                 "Aantal windingen W = -2      F =  5.00 kHz       D= 8.00 mm2 (3.20 mm dik)",
             });
  EXPECT_EQ(run.v.wireIndex, 12);
}

// CORR = 1: the corner is corrected inside the amplifier, one note on row 20.
TEST_F(VoltageDesign, InternalCorrectionNote) {
  ProgramRun run;
  run.Loop(1, 34);
  run.v.p.correction = 1;
  run.Go("V\n\nWWfff");
  ExpectRows(
      run.t, 14,
      {kBottom, "", "", "", "", "", "Spanningsversterker met interne kantelpuntcorrectie voor  2740 Hz", "",
       "Aantal windingen W =  2      F =  1.75 kHz       D= 0.28 mm2 (0.60 mm dik)"});
}

// At 5000 Hz the corner is never below 5000 Hz: rows 15 to 21 stay empty,
// for every windings entry the transformer and the direct design reach.
TEST_F(VoltageDesign, NoCorrectionAtFiveKilohertz) {
  for (float trafo : {1.0f, 2.0f}) {
    ProgramRun run;
    run.Loop(0.5f, 34);
    run.v.p.trafo = trafo;
    run.Go("V\n\nWWWW");
    for (int row = 15; row <= 20; ++row) EXPECT_EQ(run.Row(row), "") << trafo << " row " << row;
  }
  // Loops whose corner at 5000 Hz comes out of the arithmetic a hair below it.
  struct Case {
    float current, circumference;
    const char* keys;
  };
  for (const Case& k : {Case{1, 86, "V\n\n"}, Case{3, 28, "V\n\nWWddddd"}}) {
    ProgramRun run;
    run.Loop(k.current, k.circumference);
    run.v.p.trafo = 1;
    run.Go(k.keys);
    for (int row = 15; row <= 20; ++row) EXPECT_EQ(run.Row(row), "") << k.circumference << " row " << row;
  }
}

// A key typed while a search runs is taken by the next step's poll. Esc
// makes that step skip its sums: after a first step at 0.4 mm2 the wire goes
// to 0.28 mm2, and the panel shows the new 0.28 mm2 with the previous step's
// R, L, corner and so on. Any other key is thrown away and the step computes.
// Direct design, 1 A, 34 m, two turns in series (M = 3), 1750 Hz (J = 4),
// VA = 13 V. At 0.4 mm2, by hand:
//   D = 0.001 x sqrt(1.6 / pi) = 0.00071365 m, R = 0.01717 x 2 x 34 / 0.4 = 2.9189 ohm
//   L1 = 0.2 x 34 x (ln(136 / 0.00071365) - 2.6) = 64.9929 uH, L = L1 x 2 x 1.829 = 237.744 uH
//   XF = 2 pi 1750 L = 2.61413 < R, S = 0; R < ZOUT, so RCHULP = 4 - R = 1.0811
//   FC = 4 / (2 pi L) = 2677.75 Hz, CC = 5000 x 3183.1 / 2677.75 = 5943.6 pF
//   Z1 = sqrt(4^2 + 1.49378^2) = 4.26981, V1 = sqrt2 x 4.26981 x 4 / 2 = 12.0769 V
//   PS = (sqrt2 x 2)^2 x 1.0811 = 8.6488 W
// At 0.28 mm2 the values are those of DirectTwoTurnsWithFilter above.
TEST_F(VoltageDesign, EscDuringSearchSkipsOneStep) {
  const std::vector<std::string> previousStep = {
      "          ║  4.0 ohm versterker  36.8 Weff      kantelfreq  2678 Hz ║",
      "          ║ incl 100% reserve watt         0.28mm2  afstand 0.00 m  ║",
      kRow6,
      "          ║ VERSTERKER         CORR.WEERSTAND │┌────────────^────┐│ ║",
      "          ║ ┌────────┐         1.08 ohm   9 W ││MEETHOOGTE 1.20 m││ ║",
      "          ║ │  40 V==│─>──────────▒▒▒▒▒▒▒▒────││  2 wdg serie    ││ ║",
      "          ║ └────────┘─v──────────────────────│┤omtrek 1x  34.0 m││ ║",
      "          ║   │ │     2.83 Aeff   (400mA/m)   │└─────────────────┘│ ║",
      "          ║  ingang  12.08 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
      "          ║           0.71 Aeff   (100mA/m)     2.92 ohm    237.7µH ║",
      kTop,
      "          ║KANTELFREQUENTIECORRECTIEFILTER 6 dB/okt vanaf  2678 Hz  ║",
      "          ║ Van  o─┬────┬──║║──┬──────┬─>─o Naar 600ohm  Cc= 5944 pF║",
  };
  struct Case {
    std::string key;  // waiting at the poll of the second step, "" for none
    bool skipped;
  };
  for (const Case& k : {Case{"", false}, Case{con::kEsc, true}, Case{"x", false}}) {
    SCOPED_TRACE(k.skipped ? "Esc" : k.key.empty() ? "no key" : "other key");
    TestConsole t;
    verstk::Verstk v = Loop34m();
    v.wireIndex = 3;
    verstk::VoltageDesignStep(t.con, v, "");
    ASSERT_NEAR(v.vs.model.resistance, 2.9189f, 1e-4f);
    v.wireIndex = 2;
    if (!k.key.empty()) t.script.KeyAtPoll(k.key, 0);
    verstk::VoltageDesignStep(t.con, v, "");
    EXPECT_TRUE(t.script.keys.empty());  // the key was taken, never left for the key loop
    EXPECT_NEAR(v.vs.model.resistance, k.skipped ? 2.9189f : 4.16986f, 1e-4f);
    EXPECT_NEAR(v.vs.model.inductance * 1e6f, k.skipped ? 237.744f : 242.180f, 0.01f);
    EXPECT_NEAR(v.vs.directCorner, k.skipped ? 2677.75f : 2740.33f, 0.05f);
    EXPECT_NEAR(v.vs.directVoltage, k.skipped ? 12.0769f : 12.5549f, 1e-3f);
    ExpectRows(t, 4, k.skipped ? previousStep : kTwoTurnsThinWireRows);
  }
}

// One design step with a correction resistor, both ways of feeding the loop.
// 1 A, 34 m, two turns of 8 mm2 (M = 3), 1750 Hz (J = 4), VA = 13 V. By hand:
//   R = 0.01717 x 68 / 8 = 0.145945 ohm, L = 54.8074 x 2 x 1.829 = 200.485 uH
//   XF = 2 pi 1750 L = 2.204452 > R, so S = XF - R = 2.058507; R + S = XF
//   transformer: T = sqrt(4 / 2.204452) = 1.347038, 1 / T = 0.74237;
//     FCT = 1750 Hz, CCT = 5000 x 3183.1 / 1750 = 9094.6 pF;
//     PST = (sqrt2 x 4 / 2)^2 x S = 16.468 W; Z1T = sqrt(2.204452^2 + 1.259706^2)
//     = 2.538980, V1T = T x sqrt2.05 x Z1T x 4 / 2 = 9.7937 V;
//     wattage sqrt2.05 x 13 x (4 / T) / 2 = 27.636 W, currents 2.1258 and 0.53146 A
//   direct: R + S < 4, so RCHULP = 4 - R = 3.854055, PS = 8 x RCHULP = 30.832 W;
//     FC = 4 / (2 pi L) = 3175.39 Hz, CC = 5012.1 pF; Z1 = sqrt(4^2 + 1.259706^2)
//     = 4.193663, V1 = sqrt2 x Z1 x 4 / 2 = 11.8615 V; wattage 36.770 W
TEST_F(VoltageDesign, CorrectionResistorWithAndWithoutTransformer) {
  struct Case {
    float trafo;
    std::vector<std::string> rows4to16;
  } cases[] = {
      {1,
       {"          ║  4.0 ohm versterker  27.6 Weff      kantelfreq  1750 Hz ║",
        "          ║ incl 105% reserve watt         8.00mm2  afstand 0.00 m  ║", kRow6,
        "          ║ VERSTERKER TRAFO   CORR.WEERSTAND │┌────────────^────┐│ ║",
        "          ║ ┌────────┐1:0.74   2.06 ohm  16 W ││MEETHOOGTE 1.20 m││ ║",
        "          ║ │  40 V==│─>─▒▒▒──────▒▒▒▒▒▒▒▒────││  2 wdg serie    ││ ║",
        "          ║ └────────┘─v─▒▒▒──────────────────│┤omtrek 1x  34.0 m││ ║",
        "          ║   │ │     2.13 Aeff   (400mA/m)   │└─────────────────┘│ ║",
        "          ║  ingang   9.79 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
        "          ║           0.53 Aeff   (100mA/m)     0.15 ohm    200.5µH ║", kTop,
        "          ║KANTELFREQUENTIECORRECTIEFILTER 6 dB/okt vanaf  1750 Hz  ║",
        "          ║ Van  o─┬────┬──║║──┬──────┬─>─o Naar 600ohm  Cc= 9095 pF║"}},
      {2,
       {"          ║  4.0 ohm versterker  36.8 Weff      kantelfreq  3175 Hz ║",
        "          ║ incl 100% reserve watt         8.00mm2  afstand 0.00 m  ║", kRow6,
        "          ║ VERSTERKER         CORR.WEERSTAND │┌────────────^────┐│ ║",
        "          ║ ┌────────┐         3.85 ohm  31 W ││MEETHOOGTE 1.20 m││ ║",
        "          ║ │  40 V==│─>──────────▒▒▒▒▒▒▒▒────││  2 wdg serie    ││ ║",
        "          ║ └────────┘─v──────────────────────│┤omtrek 1x  34.0 m││ ║",
        "          ║   │ │     2.83 Aeff   (400mA/m)   │└─────────────────┘│ ║",
        "          ║  ingang  11.86 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
        "          ║           0.71 Aeff   (100mA/m)     0.15 ohm    200.5µH ║", kTop,
        "          ║KANTELFREQUENTIECORRECTIEFILTER 6 dB/okt vanaf  3175 Hz  ║",
        "          ║ Van  o─┬────┬──║║──┬──────┬─>─o Naar 600ohm  Cc= 5012 pF║"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.trafo);
    TestConsole t;
    verstk::Verstk v = Loop34m();
    v.wireIndex = 12;
    v.p.trafo = k.trafo;
    verstk::VoltageDesignStep(t.con, v, "");
    EXPECT_NEAR(v.vs.cornerCorrection, 2.058507f, 1e-4f);
    EXPECT_NEAR(v.vs.trafoFactor, 1.347038f, 1e-5f);
    EXPECT_NEAR(v.vs.directCorrection, 3.854055f, 1e-5f);
    EXPECT_NEAR(v.vs.trafoVoltage, 9.7937f, 1e-3f);
    EXPECT_NEAR(v.vs.directVoltage, 11.8615f, 1e-3f);
    ExpectRows(t, 4, k.rows4to16);
  }
}

// The transformer search from the start screen, 1 A, 34 m: two parallel
// conductors at 5000 Hz. The bare loop's corner passes 5000 Hz only at the
// thinnest wire, 0.14 mm2 (2740 Hz at 0.28 mm2):
//   R = 0.01717 x 34 / 0.28 = 2.084929, D = 0.00042220 m,
//   L1 = 0.2 x 34 x (ln(136 / D) - 2.6) = 68.5638 uH, L = L1 x 1.829 / 2 = 62.7002 uH
//   XF = 2 pi 5000 L = 1.969784 < R: S = 0, FCT = R / (2 pi L) = 5292.3 Hz (no filter)
//   T = sqrt(4 / R) = 1.385110, above 1.0905: a transformer is needed, 1 / T = 0.72196
//   Z1T = sqrt(R^2 + 0.393957^2) = 2.121822, VNT = T x sqrt2.05 x Z1T x 4 = 16.832 V
//   > 13: too small; wattage sqrt2.05 x 13 x 4 / T = 53.752 W; currents 4.1348 and 1.0337 A
TEST_F(VoltageDesign, TransformerSearchEndsAtTheThinnestWireTooSmall) {
  ProgramRun run;
  run.Loop(1, 34);
  run.v.p.trafo = 1;
  run.Go("V\n\n");
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
  EXPECT_EQ(run.v.wireIndex, 1);
  ExpectRows(run.t, 1,
             {
                 kTop,
                 "          ║ SPANN.VERSTERKER,TRAFO,CORRECTIEWEERSTAND,RINGLEIDING   ║",
                 kSeparator,
                 "          ║  4.0 ohm versterker  53.8 Weff      kantelfreq  5292 Hz ║",
                 "          ║ incl 105% reserve watt         0.14mm2  afstand 0.00 m  ║",
                 kRow6,
                 "          ║ VERSTERKER TRAFO   CORR.WEERSTAND │┌────────────^────┐│ ║",
                 "          ║ ┌────────┐1:0.72   0.00 ohm   0 W ││MEETHOOGTE 1.20 m││ ║",
                 "          ║ │  40 V==│─>─▒▒▒──────▒▒▒▒▒▒▒▒────││  2 wdg parallel ││ ║",
                 "          ║ └────────┘─v─▒▒▒──────────────────│┤omtrek 1x  34.0 m││ ║",
                 "          ║   │ │     4.13 Aeff   (400mA/m)   │└─────────────────┘│ ║",
                 "          ║  ingang  16.83 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
                 "          ║           1.03 Aeff   (100mA/m)     2.08 ohm     62.7µH ║",
                 kBottom,
                 "",
                 "",
                 "",
                 "",
                 "",
                 "",
                 kTooSmall,
             });
}

}  // namespace
