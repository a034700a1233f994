// SPDX-License-Identifier: GPL-3.0-or-later
// The current-amplifier check, whole screen against values worked out by
// hand, and its messages and hints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "verstk_support.h"

namespace {

using namespace verstk_test;

const std::string kParallelHint = "Geef meer volt(menu P) of W of D om parallelle winding te voorkomen.";
const std::string kMoreLoops = "Meer lussen? N versterkers van 1/N x wattage.";
const std::string kTooSmall = "Versterker te klein. Meer volt of draadafstand(menu P), of w,W,d,D proberen.";

class CurrentDesign : public InFolder {};

// 2.5 A per turn, 34 m, two parallel conductors of 8 mm2, RES 100 (QR = 2),
// VC 13 V. By hand:
//   R = 0.036486 ohm, L = 50.1213 uH (as in the voltage design)
//   Z1 = sqrt(R^2 + 0.314923^2) = 0.317028, Z5 = sqrt(R^2 + 1.574608^2) = 1.575031
//   F3 = sqrt(|169 - 0.5 x R^2 x 4| / (2 pi^2 x 4 x L^2)) = 29189 Hz
//   Z3 = sqrt(R^2 + (2 pi F3 L)^2) = 9.19239 (= sqrt2 x 13 / 2)
//   I4 = 10 A; V1A = sqrt2 x 2.5 x 4 x Z1 = 4.4835 V, V5A = sqrt2 x 2.5 x 0.707 x Z5
//   = 3.9369; VNA = 4.4835
//   needed: supply 2.83 x 4.4835 + 3 = 15.69 (half 7.84), 4.4835 x 10 x 2 = 89.67 W,
//   currents 14.142 / 2.8466 / 0.48774 A, fields x 100 / 2.5: 566 / 114 / 20 mA/m
//   offered: supply 39.79 (half 19.9), PWA = 13 x 10 x 2 = 260 W, currents
//   41.006 / 8.2538 / 1.4142 A, fields 1640 / 330 / 57 mA/m
//   panel: sqrt2 x 10 = 14.14 A, 13 x 10 x sqrt2 = 183.8 W, 14.14 / 4 = 3.54 A
TEST_F(CurrentDesign, ParallelStartWholeScreen) {
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.Go("A\n\n");
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
  ExpectRows(run.t, 1,
             {
                 "          ╔═════════════════════════════════════════════════════════╗",
                 "          ║ STROOMVERSTERKER,                         RINGLEIDING   ║",
                 "          ╠═════════════════════════════════════════════════════════╣",
                 "          ║ versterker 14.14Aeff 13.0Veff(184W) kantelfreq 29189 Hz ║",
                 "          ║ incl 100% reserve watt         8.00mm2  afstand 0.00 m  ║",
                 "          ║ STROOM-                           ┌──^──────────v─────┐ ║",
                 "          ║ VERSTERKER                        │┌────────────^────┐│ ║",
                 "          ║ ┌────────┐                        ││MEETHOOGTE 1.20 m││ ║",
                 "          ║ │  40 V==│─>──────────────────────││  2 wdg parallel ││ ║",
                 "          ║ └────────┘─v──────────────────────│┤omtrek 1x  34.0 m││ ║",
                 "          ║   │ │    14.14 Aeff   (400mA/m)   │└─────────────────┘│ ║",
                 "          ║  ingang    4.5 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
                 "          ║           3.54 Aeff   (100mA/m)     0.04 ohm    50.1µH  ║",
                 "          ╚═════════════════════════════════════════════════════════╝",
                 "NODIG=====>  4.5 Veff ( 16 V==  2x   8 V==) bij   90 W en 14.14 Aeff max",
                 "stroom  bij▒1000 Hz 14.14 Aeff    ▒5000 Hz  2.85 Aeff    ▒29189 Hz  0.49 Aeff",
                 "veldsterkte▒          566 mA/m    ▒          114 mA/m    ▒            20 mA/m",
                 "GEBODEN===> 13.0 Veff ( 40 V==  2x  20 V==) bij  260 W en 41.01 Aeff max",
                 "stroom  bij▒1000 Hz 41.01 Aeff    ▒5000 Hz  8.25 Aeff    ▒29189 Hz  1.41 Aeff",
                 "veldsterkte▒         1640 mA/m    ▒          330 mA/m    ▒            57 mA/m",
                 // Both hints apply: the wattage hint on row 21, the parallel one on row 25.
                 kMoreLoops,
                 "Aantal windingen W = -2      F =  5.00 kHz       D= 8.00 mm2 (3.20 mm dik)",
                 kHelpRow,
                 kBottomRow,
                 kParallelHint,
             });
}

// Two turns of 8 mm2 at 1 A (PWA = 13 x 4 x 2 / 2 = 52 W): no hint at all.
// R = 0.01717 x 68 / 8 = 0.145945, L = 2 x 54.808 x 1.829 = 200.49 uH;
// Z1 = sqrt(R^2 + 1.259706^2) = 1.268113, V1A = sqrt2 x 0.5 x 4 x Z1 = 3.5868 V;
// F3 = sqrt((169 - 2 R^2) / (8 pi^2 L^2)) = 7296 Hz.
TEST_F(CurrentDesign, TwoTurnsNoHints) {
  ProgramRun run;
  run.Loop(1, 34);
  run.Go("a\n\nWW");
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
  EXPECT_EQ(run.Row(9), "          ║ │  40 V==│─>──────────────────────││  2 wdg serie    ││ ║");
  EXPECT_EQ(run.Row(15), "NODIG=====>  3.6 Veff ( 13 V==  2x   7 V==) bij   14 W en  2.83 Aeff max");
  EXPECT_EQ(run.Row(16), "stroom  bij▒1000 Hz  2.83 Aeff    ▒5000 Hz  0.57 Aeff    ▒ 7296 Hz  0.39 Aeff");
  EXPECT_EQ(run.Row(21), "");
  EXPECT_EQ(run.Row(25), "");
}

// VC below the needed voltage: the message on row 21; one turn (no parallel
// hint) and PWA = 3 x 4 x 2.5 x 2 = 60 W. VNA = sqrt2 x 2.5 x 4 x Z1 with
// R = 0.072973, L = 54.808 uH: Z1 = sqrt(R^2 + 0.344370^2) = 0.352016, VNA = 4.978 V.
TEST_F(CurrentDesign, AmplifierTooSmall) {
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.v.p.currentAmpVoltage = 3;
  run.Go("A\n\nW");
  EXPECT_EQ(run.Row(15), "NODIG=====>  5.0 Veff ( 17 V==  2x   9 V==) bij  100 W en 14.14 Aeff max");
  EXPECT_EQ(run.Row(21), kTooSmall);
  EXPECT_EQ(run.Row(25), "");
  // VC raised to exactly the needed voltage: no message.
  ProgramRun equal;
  equal.Loop(2.5f, 34);
  equal.v.windingIndex = 2;
  equal.v.kind = 'A';
  verstk::CurrentDesignStep(equal.t.con, equal.v);  // VNA does not depend on VC
  equal.v.p.currentAmpVoltage = equal.v.cs.neededVoltage;
  con::ClearScreen(equal.t.con);
  verstk::CurrentDesignStep(equal.t.con, equal.v);
  EXPECT_EQ(equal.Row(21), "");
}

// A single turn with a large amplifier: the wattage hint on row 25.
TEST_F(CurrentDesign, LargeAmplifierHint) {
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.Go("A\n\nW");
  EXPECT_EQ(run.Row(21), "");
  EXPECT_EQ(run.Row(25), kMoreLoops);
}

// Rules of the design: with QR = 2 the offered current at F3 is
// VC / (sqrt2 x VC / 2) = 1.414 A whatever the loop; VC^2 = 0.5 R^2 QR^2 gives F3 = 0.
TEST_F(CurrentDesign, CornerFrequencyRules) {
  for (int m : {1, 2, 3, 10}) {
    ProgramRun run;
    run.Loop(2.5f, 34);
    run.v.kind = 'A';
    run.v.windingIndex = m;
    verstk::CurrentDesignStep(run.t.con, run.v);
    EXPECT_NEAR(run.v.cs.offeredF3, 1.41421f, 1e-4f) << m;
    EXPECT_NEAR(run.v.cs.cornerImpedance, 9.19239f, 1e-3f) << m;
  }
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.v.kind = 'A';
  run.v.windingIndex = 2;
  verstk::LoopModel lm = verstk::ComputeLoopModel(run.v, 2, 12);
  run.v.p.currentAmpVoltage = std::sqrt(0.5f * lm.resistance * lm.resistance * 4);
  verstk::CurrentDesignStep(run.t.con, run.v);
  EXPECT_NEAR(run.v.cs.corner, 0, 1.0f);
  EXPECT_NEAR(run.v.cs.cornerImpedance, lm.resistance, 1e-5f);
}

// Two and three turns in series, 2.5 A per turn, 34 m, 8 mm2, RES 100, VC 13.
// By hand (K = 0.829, L1 = 0.2 x 34 x (ln(4 x 34 / D) - 2.6) = 54.807 uH):
//   2 turns: R = 0.01717 x 68 / 8 = 0.145945, L = L1 x 2 x 1.829 = 200.485 uH,
//     Z1 = 1.268113, Z5 = 6.300124, F3 = 7296.4 Hz, Z3 = 9.192388, I4 = 5 A;
//     VNA = V1A = sqrt2 x 1.25 x 4 x Z1 = 8.9669; supply 28.38, 89.67 W;
//     needed 7.0711 / 1.4233 / 0.97547 A, fields x 2 x 100 / 2.5: 566 / 114 / 78;
//     offered 10.2515 / 2.0635 / 1.4142 A, fields 820 / 165 / 113; PWA = 130 W.
//   3 turns: R = 0.01717 x 102 / 8 = 0.218918, L = L1 x 3 x 2.658 = 437.034 uH,
//     Z1 = 2.754678, Z5 = 13.731572, F3 = 3346.6 Hz, I4 = 3.3333 A;
//     VNA = V1A = sqrt2 x 2.5 / 3 x 4 x Z1 = 12.9857 (just below VC); 86.57 W;
//     needed 4.7140 / 0.94568 / 1.41266 A, fields 566 / 113 / 170;
//     offered 4.7192 / 0.94672 / 1.41421 A, fields 566 / 114 / 170; PWA 86.67 W.
TEST_F(CurrentDesign, TurnsInSeriesByHand) {
  struct Case {
    const char* keys;
    std::vector<std::string> rows4to13;  // panel rows 4, 9, 11, 12, 13
    std::vector<std::string> rows15to21;
    std::string row25;
  } cases[] = {
      {"A\n\nWW",
       {"          ║ versterker  7.07Aeff 13.0Veff( 92W) kantelfreq  7296 Hz ║",
        "          ║ │  40 V==│─>──────────────────────││  2 wdg serie    ││ ║",
        "          ║   │ │     7.07 Aeff   (400mA/m)   │└─────────────────┘│ ║",
        "          ║  ingang    9.0 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
        "          ║           1.77 Aeff   (100mA/m)     0.15 ohm   200.5µH  ║"},
       {"NODIG=====>  9.0 Veff ( 28 V==  2x  14 V==) bij   90 W en  7.07 Aeff max",
        "stroom  bij▒1000 Hz  7.07 Aeff    ▒5000 Hz  1.42 Aeff    ▒ 7296 Hz  0.98 Aeff",
        "veldsterkte▒          566 mA/m    ▒          114 mA/m    ▒            78 mA/m",
        "GEBODEN===> 13.0 Veff ( 40 V==  2x  20 V==) bij  130 W en 10.25 Aeff max",
        "stroom  bij▒1000 Hz 10.25 Aeff    ▒5000 Hz  2.06 Aeff    ▒ 7296 Hz  1.41 Aeff",
        "veldsterkte▒          820 mA/m    ▒          165 mA/m    ▒           113 mA/m", ""},
       kMoreLoops},
      {"A\n\nWWW",
       {"          ║ versterker  4.71Aeff 13.0Veff( 61W) kantelfreq  3347 Hz ║",
        "          ║ │  40 V==│─>──────────────────────││  3 wdg serie    ││ ║",
        "          ║   │ │     4.71 Aeff   (400mA/m)   │└─────────────────┘│ ║",
        "          ║  ingang   13.0 Veff(max  13.00)   └───Rlus──────L─────┘ ║",
        "          ║           1.18 Aeff   (100mA/m)     0.22 ohm   437.0µH  ║"},
       {"NODIG=====> 13.0 Veff ( 40 V==  2x  20 V==) bij   87 W en  4.71 Aeff max",
        "stroom  bij▒1000 Hz  4.71 Aeff    ▒5000 Hz  0.95 Aeff    ▒ 3347 Hz  1.41 Aeff",
        "veldsterkte▒          566 mA/m    ▒          113 mA/m    ▒           170 mA/m",
        "GEBODEN===> 13.0 Veff ( 40 V==  2x  20 V==) bij   87 W en  4.72 Aeff max",
        "stroom  bij▒1000 Hz  4.72 Aeff    ▒5000 Hz  0.95 Aeff    ▒ 3347 Hz  1.41 Aeff",
        "veldsterkte▒          566 mA/m    ▒          114 mA/m    ▒           170 mA/m", ""},
       ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keys);
    ProgramRun run;
    run.Loop(2.5f, 34);
    run.Go(k.keys);
    ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
    const int panelRows[] = {4, 9, 11, 12, 13};
    for (int q = 0; q < 5; ++q) EXPECT_EQ(run.Row(panelRows[q]), Trimmed(k.rows4to13[q])) << panelRows[q];
    ExpectRows(run.t, 15, k.rows15to21);
    EXPECT_EQ(run.Row(25), k.row25);
  }
}

// A long loop of many thin turns overflows the masks of rows 15 and 17: the
// needed voltage and supply lose their decimals, so that the needed current
// and every unit stay on the row. By hand, with 102 turns of 1.50 mm2 round
// 277.72 m: R = 0.01717 x 102 x 277.72 / 1.5 = 324.25 ohm, L = 5.279 H (the
// panel), Z1 = 33169 ohm, VNA = V1A = sqrt2 x 0.7 / 102 x 4 x Z1 = 1287.72 V,
// supply 2.83 x VNA + 3 = 3647.26 V (half 1823.63), 70.7 W, VNA / Z1 = 0.039 A;
// at F3 = 9.77 Hz the needed current 2.81 A gives 40927 mA/m.
TEST_F(CurrentDesign, OverflowedValuesKeepTheirUnitsInView) {
  WriteLog("0,0.7,277.72,1.2\r\n");
  ProgramRun run;
  verstk::ReadLoopLog(run.v);
  run.Go("a\n\n" + std::string(39, 'W') + std::string(5, 'd') + "S");
  ASSERT_EQ(run.ended, SceneEnd::Returned);
  ExpectRows(run.t, 15,
             {
                 "NODIG=====>%1288  Veff (%3647  V==  2x %1824  V==) bij   71 W en  0.04 Aeff max",
                 "stroom  bij▒1000 Hz  0.04 Aeff    ▒5000 Hz  0.01 Aeff    ▒   10 Hz  2.81 Aeff",
                 "veldsterkte▒          566 mA/m    ▒          113 mA/m    ▒          %40927  mA/m",
                 "GEBODEN===> 13.0 Veff ( 40 V==  2x  20 V==) bij    1 W en  0.00 Aeff max",
                 "stroom  bij▒1000 Hz  0.00 Aeff    ▒5000 Hz  0.00 Aeff    ▒   10 Hz  0.03 Aeff",
                 "veldsterkte▒            6 mA/m    ▒            1 mA/m    ▒           413 mA/m",
             });
}

}  // namespace
