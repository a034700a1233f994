// SPDX-License-Identifier: GPL-3.0-or-later
// The design loop: status and help rows, the keys and their bounds, the
// restart paths, the trace, and the recovery from numeric failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "verstk_support.h"

namespace {

using namespace verstk_test;

const std::string kStartStatus = "Aantal windingen W = -2      F =  5.00 kHz       D= 8.00 mm2 (3.20 mm dik)";
const std::string kBannerFirstRow =
    "     VERSTK.EXE-  De berekening is incl. reserve wattage (zie Parameters).";

class DesignLoop : public InFolder {};

bool HasNoNumberTexts(const std::string& screen) {
  std::string lower = screen;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return lower.find("nan") == std::string::npos && lower.find("inf") == std::string::npos;
}

TEST_F(DesignLoop, StatusHelpAndBottomRowsAtStart) {
  // The transformer search has made the wire thinner before the keys are read.
  const std::string thinned = "Aantal windingen W = -2      F =  5.00 kHz       D= 0.14 mm2 (0.42 mm dik)";
  struct {
    const char* keys;
    float trafo;
    const std::string& status;
  } designs[] = {{"V\n\n", 2, kStartStatus}, {"V\n\n", 1, thinned}, {"A\n\n", 1, kStartStatus}};
  for (auto& d : designs) {
    ProgramRun run;
    run.Loop(2.5f, 34);
    run.v.p.trafo = d.trafo;
    run.Go(d.keys);
    ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
    ExpectRows(run.t, 22, {d.status, kHelpRow, kBottomRow});
    // Waiting with the cursor at the top left.
    EXPECT_EQ(run.t.con.screen.row, 1);
    EXPECT_EQ(run.t.con.screen.column, 1);
  }
}

struct Bounds {
  const char* name;
  char kind;
  float trafo;
  std::string keys;
  int m, j, g;
};

TEST_F(DesignLoop, KeyBounds) {
  const Bounds cases[] = {
      // The current design leaves the wire alone, so G follows the keys only.
      {"w at M = 1", 'A', 2, "w", 1, 1, 12},
      {"D at G = 12", 'A', 2, "D", 1, 1, 12},
      {"d down to G = 1 and once more", 'A', 2, std::string(12, 'd'), 1, 1, 1},
      {"d then D", 'A', 2, "dddD", 1, 1, 10},
      {"F and f do nothing in the current design", 'A', 2, "ffF", 1, 1, 12},
      {"W up to M = 101 and once more", 'A', 2, std::string(101, 'W'), 101, 1, 12},
      {"W then w", 'A', 2, "WWWw", 3, 1, 12},
      {"F at J = 1", 'V', 2, "F", 1, 1, 12},
      {"f down to J = 11 and once more", 'V', 2, std::string(11, 'f'), 1, 11, 12},
      {"f then F", 'V', 2, "fffF", 1, 3, 12},
      {"W stops at M = 3 with a transformer", 'V', 1, "WWW", 3, 1, 1},
      {"W goes on to M = 4 without one", 'V', 2, "WWW", 4, 1, 12},
      {"space repeats", 'V', 2, " ", 1, 1, 12},
      {"other letters repeat", 'V', 2, "xzk", 1, 1, 12},
  };
  for (const Bounds& k : cases) {
    ProgramRun run;
    run.Loop(2.5f, 34);
    run.v.p.trafo = k.trafo;
    run.Go(std::string(1, k.kind) + "\n\n" + k.keys);
    ASSERT_EQ(run.ended, SceneEnd::ScriptDry) << k.name;
    EXPECT_EQ(run.v.windingIndex, k.m) << k.name;
    EXPECT_EQ(run.v.cornerIndex, k.j) << k.name;
    EXPECT_EQ(run.v.wireIndex, k.g) << k.name;
  }
}

TEST_F(DesignLoop, FunctionKeysRepeatTheDesign) {
  ProgramRun plain;
  plain.Loop(2.5f, 34);
  plain.Go("V\n\n");
  ProgramRun keyed;
  keyed.Loop(2.5f, 34);
  keyed.t.script.Type("V\n\n").Key(con::ExtendedKey(72)).Key(con::ExtendedKey(59));
  keyed.Go("");
  EXPECT_EQ(keyed.Screen(), plain.Screen());
  EXPECT_TRUE(keyed.t.script.keys.empty());
}

TEST_F(DesignLoop, EndKeysLeaveTheScreen) {
  ProgramRun before;
  before.Loop(2.5f, 34);
  before.Go("V\n\nW");
  for (char key : std::string("eEqQ9sS")) {
    ProgramRun run;
    run.Loop(2.5f, 34);
    run.Go(std::string("V\n\nW") + key);
    EXPECT_EQ(run.ended, SceneEnd::Returned) << key;
    EXPECT_EQ(run.Screen(), before.Screen()) << key;
  }
}

TEST_F(DesignLoop, BeginKeepsTypedValues) {
  // No log: entry mode. 2.5 A and 34 m typed, then B and Enter twice.
  ProgramRun run;
  run.Go("2.5\n34\nV\n\nWB\n");
  EXPECT_EQ(run.Row(1), kBannerFirstRow);
  EXPECT_EQ(run.Row(10), "Lusstroom voor 1 winding in amp : 2.50    Lus omtrek (1x rond gaand) m : 34.0");
  EXPECT_FLOAT_EQ(run.v.loopCurrent, 2.5f);
  ProgramRun again;
  again.Go("2.5\n34\nV\n\nWB\n\nA\n\n");
  EXPECT_FLOAT_EQ(again.v.circumference, 34);
  EXPECT_EQ(again.v.windingIndex, 1);  // the start screen sets the indices back
  EXPECT_EQ(again.Row(22), kStartStatus);
  EXPECT_EQ(again.Row(2), "          ║ STROOMVERSTERKER,                         RINGLEIDING   ║");
}

TEST_F(DesignLoop, ParametersFromTheKeyLoop) {
  // M = 3 by two W, then P: TRAFO 2 becomes 1; the nine rows with TLOSS
  // and the text line are kept. The transformer search starts from the
  // thickest wire with M as it was.
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.Go("V\n\nWWPn\n1\n" + std::string(8, '\n') + "\nj");
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
  EXPECT_EQ(run.v.p.trafo, 1);
  EXPECT_EQ(run.v.windingIndex, 3);
  EXPECT_EQ(run.Row(2), "          ║ SPANN.VERSTERKER,TRAFO,CORRECTIEWEERSTAND,RINGLEIDING   ║");
  EXPECT_EQ(run.Row(22), "Aantal windingen W =  2      F =  5.00 kHz       D= 0.14 mm2 (0.42 mm dik)");
  // N opens the menu too; from the direct design the menu's restart limits M to 3.
  ProgramRun n;
  n.Loop(2.5f, 34);
  n.Go("V\n\nWWWWWNj");
  EXPECT_EQ(n.v.windingIndex, 3);
}

// WAIT = -1, 0.5 A per turn: the direct search makes the wire thinner step
// by step down to 0.14 mm2 (VN stays below 13 V): in its first pass two
// steps and eleven thinner wires, "half", in the second pass two steps and
// then "end": 16 design steps and the half mark, a second each. The last
// trace line, by hand: R = 0.01717 x 34 / (0.14 x 2) = 2.08493 ohm,
// L1 = 0.2 x 34 x (ln(136 / 0.00042220) - 2.6) = 68.560 uH,
// L = L1 x 1.829 / 2 = 62.700 uH; XF = 2 pi 5000 L = 1.96976 < R, so S = 0;
// R / (2 pi L) = 5292 Hz.
TEST_F(DesignLoop, TraceRowsAndWaits) {
  ProgramRun run;
  run.Loop(0.5f, 34);
  run.v.p.wait = -1;
  run.Go("\n\nV\n\n");  // entry mode: the values are kept
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
  EXPECT_EQ(run.v.wireIndex, 1);
  EXPECT_EQ(run.Row(20),
            Trimmed(" Z$                    L      R      S  LW(M) (R+S)/(2*pi*L) LF(J)  LD(G)  "));
  EXPECT_EQ(run.Row(21), "end                   62.7    2.1    0.0  -2.0    5292       5000      0.14");
  EXPECT_DOUBLE_EQ(run.t.script.clock, 17);

  ProgramRun quiet;
  quiet.Loop(0.5f, 34);
  quiet.v.p.wait = 2;
  quiet.Go("V\n\n");
  EXPECT_DOUBLE_EQ(quiet.t.script.clock, 34);
  EXPECT_EQ(quiet.Row(20), "");
  EXPECT_EQ(quiet.Row(21), "");
}

TEST_F(DesignLoop, TraceInTheCurrentDesign) {
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.v.p.wait = -0.5f;
  run.Go("\n\nA\n\n");
  // One step; no correction resistor, so S = 0 and the corner column is
  // the bare loop's 0.036486 / (2 pi x 50.121 uH) = 116 Hz.
  EXPECT_EQ(run.Row(21), "Z5 & Z1               50.1    0.0    0.0  -2.0     116       5000      8.00");
  EXPECT_DOUBLE_EQ(run.t.script.clock, 0.5);
}

// The start screen comes back in entry mode after a design that cannot be
// computed; the parameters keep their values.
TEST_F(DesignLoop, NumericFailuresReturnToEntry) {
  struct Case {
    const char* name;
    const char* log;
    const char* kind;
  } cases[] = {
      {"circumference 0", "95,2.5,0,1.2\r\n", "V"},
      {"circumference 0, current design", "95,2.5,0,1.2\r\n", "A"},
      {"negative circumference", "95,2.5,-34,1.2\r\n", "V"},
      {"no current, current design", "95,0,34,1.2\r\n", "A"},
      {"current beyond single precision", "95,1e30,34,1.2\r\n", "V"},
  };
  for (const Case& k : cases) {
    WriteLog(k.log);
    ProgramRun run;
    run.v.p.reserve = 50;
    verstk::ReadLoopLog(run.v);
    ASSERT_TRUE(run.v.logRead) << k.name;
    run.Go(std::string(k.kind) + "\n\n");
    ASSERT_EQ(run.ended, SceneEnd::ScriptDry) << k.name;
    EXPECT_EQ(run.Row(1), kBannerFirstRow) << k.name;
    EXPECT_EQ(run.t.con.screen.row, 10) << k.name;
    EXPECT_EQ(run.t.con.screen.column, 35) << k.name;  // asking the current
    EXPECT_EQ(run.v.p.reserve, 50) << k.name;
    EXPECT_TRUE(HasNoNumberTexts(run.Screen())) << k.name;
  }
}

TEST_F(DesignLoop, RecoveryFromCircumferenceZero) {
  WriteLog("95,2.5,0,1.2\r\n");
  ProgramRun run;
  verstk::ReadLoopLog(run.v);
  run.Go("V\n\n\n34\nV\n\n");
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
  EXPECT_FLOAT_EQ(run.v.circumference, 34);
  EXPECT_EQ(run.Row(12), "          ║  ingang  56.74 Veff(max  13.00)   └───Rlus──────L─────┘ ║");
  EXPECT_EQ(run.Row(22), kStartStatus);
  // B later: the log read well, and the failure is over, so no entry mode.
  ProgramRun later;
  WriteLog("95,2.5,34,1.2\r\n");
  verstk::ReadLoopLog(later.v);
  later.Go("V\n\nB");
  EXPECT_EQ(later.t.con.screen.row, 12);  // straight to the kind question
}

TEST_F(DesignLoop, FailureAfterTheParameterMenu) {
  // A reserve of 1e38 % overflows the wattage in the correction resistor.
  ProgramRun run;
  run.Loop(2.5f, 34);
  run.Go("V\n\nPn1e38\n" + std::string(8, '\n') + "\nj");
  ASSERT_EQ(run.ended, SceneEnd::ScriptDry);
  EXPECT_EQ(run.Row(1), kBannerFirstRow);
  EXPECT_EQ(run.t.con.screen.column, 35);
  EXPECT_FLOAT_EQ(run.v.p.reserve, 1e38f);
  EXPECT_TRUE(HasNoNumberTexts(run.Screen()));
}

TEST_F(DesignLoop, AbsurdButFiniteValuesAreShown) {
  for (const char* kind : {"V", "A"}) {
    WriteLog("95,10000,34,1.2\r\n");
    ProgramRun run;
    verstk::ReadLoopLog(run.v);
    run.Go(std::string(kind) + "\n\nWd");
    ASSERT_EQ(run.ended, SceneEnd::ScriptDry) << kind;
    EXPECT_EQ(run.Row(23), kHelpRow) << kind;
    EXPECT_TRUE(HasNoNumberTexts(run.Screen())) << kind << "\n" << run.Screen();
    // Fields too narrow show the overflow form, and every row stays in its place.
    EXPECT_NE(run.Screen().find('%'), std::string::npos) << kind;
    EXPECT_EQ(run.Row(14).rfind("          ╚═", 0), 0u) << kind;
  }
}

}  // namespace
