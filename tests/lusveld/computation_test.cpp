// SPDX-License-Identifier: GPL-3.0-or-later
// The field computation and the current searches on the generator's 5 m by
// 12 m rectangle: the worked currents, the result lines through their masks,
// the "Probeer meer  dan" line, and Esc or Ctrl-C at every kind of step.
//
// Expected figures come from an independent calculation of the rectangle's
// field (Biot and Savart in vector form, double precision) over the same
// 16 x 20 grid: at 1 A the mean is 107.27 mA/m, 296 of 320 points are good,
// the largest field 130.32 mA/m at (1.65, 10.5) or its mirror (1.65, 1.5), the
// smallest above 70.71 mA/m 75.51 at (4.35, 11.7) or (4.35, 0.3). The grid is
// symmetric about y = 6, so which of two mirror points wins is rounding noise;
// both are accepted.
#include "lusveld/commands/computation.h"
#include "fieldengine/computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "commands_test_fixture.h"
#include "fieldengine/grid.h"

namespace {

using lusveld::Outcome;
using lusveld::TableState;
using lvtest::DesignTest;

const std::string kCtrlC = "\x03";
const std::string kTail22 = " h= 1.20m t=  0mA/m Omt= 34.0 m";

// Row 22 with the two places each written as either of its mirror images.
std::vector<std::string> Row22(const std::string& fieldMin, const std::string& minX,
                               const std::vector<std::string>& minY, const std::string& fieldMax,
                               const std::vector<std::string>& maxY) {
  std::vector<std::string> rows;
  for (const std::string& a : minY)
    for (const std::string& b : maxY)
      rows.push_back(fieldMin + " mA/m(" + minX + "," + a + ")" + fieldMax + " mA/m(  1.6," + b + ")" +
                     kTail22);
  return rows;
}

bool OneOf(const std::string& row, const std::vector<std::string>& choices) {
  for (const std::string& c : choices)
    if (row == c) return true;
  return false;
}

class ComputationTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    ReadLoop();
  }
  // What the command loop leaves for a typed current.
  void TypedCurrent(float current, const std::string& typed) {
    lv->design.current = current;
    lusveld::SetCommand(*lv, typed);
    lv->commandGiven = false;
  }
  void Command(const std::string& word) {
    lusveld::SetCommand(*lv, word);
    lv->commandGiven = true;
  }
};

TEST_F(ComputationTest, TypedCurrentOfOneAmpereShowsTheWorkedResultLines) {
  TypedCurrent(1, "1");
  // Without the clearing first screen, what stood behind the result line stays.
  lv->computation.firstComputation = false;
  con::Locate(console, 21, 1);
  con::PrintText(console, std::string(80, 'x'));
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  EXPECT_FLOAT_EQ(lv->computation.shownPercentage, 92.5f);  // 296 of 320
  EXPECT_NEAR(lv->computation.shownMean, 107.27, 0.05);
  EXPECT_NEAR(lv->extremes.fieldMax, 130.32, 0.05);
  EXPECT_NEAR(lv->extremes.fieldMin, 75.51, 0.05);
  // The mask prints 76 characters, its own closing blank the last of them.
  EXPECT_EQ(FullRow(21), "I=  1.00 A =>gemidd 107 mA/m en Ok= 93% X=   0.00 m tot   5.00 m per 0.30 m xxxx");
  EXPECT_PRED2(OneOf, Row(22), Row22("  76", "  4.4", {" 11.7", "  0.3"}, " 130", {" 10.5", "  1.5"}));
  EXPECT_EQ(Row(23), "1");  // the status line: the typed text, no loop file name
  EXPECT_TRUE(lusveld::IsValid(lv->results.state));
  EXPECT_EQ(lv->results.state, TableState::complete);
  EXPECT_FLOAT_EQ(lv->design.current, 1);
}

TEST_F(ComputationTest, StatusLineCarriesTheLoopFileNameInTheSecondZone) {
  TypedCurrent(1, "1");
  lv->design.loopFileName = "zaal.lus";
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  EXPECT_EQ(Row(23), "1             zaal.lus");
}

TEST_F(ComputationTest, MamFindsTheCurrentForAMeanOf100) {
  // Right after a read the table is empty: one pass fills it, then the search.
  for (bool tableFirst : {false, true}) {
    SCOPED_TRACE(tableFirst ? "table valid" : "table to be filled");
    lusveld::InitialiseDesign(*lv);  // as load does: a fresh table, not one to join to
    ReadLoop();
    if (tableFirst) {
      TypedCurrent(1, "1");
      ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
    }
    Command("mam");
    lv->design.current = 1;
    ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
    EXPECT_NEAR(lv->design.current, 0.9322, 0.0005);  // 100 / 107.27
    EXPECT_FLOAT_EQ(lv->computation.shownMean, 100);
    // The share measured at the trial current that passed 100 mA/m (0.939 A).
    EXPECT_FLOAT_EQ(lv->computation.shownPercentage, 92.5f);
    EXPECT_EQ(Row(21), "I=  0.93 A =>gemidd 100 mA/m en Ok= 93% X=   0.00 m tot   5.00 m per 0.30 m");
    EXPECT_PRED2(OneOf, Row(22), Row22("  72", "  4.7", {"  6.3", "  5.7"}, " 121", {" 10.5", "  1.5"}));
    EXPECT_EQ(Row(23), "mam");
  }
}

TEST_F(ComputationTest, MaxFindsTheFirstCurrentOfThe95PercentPlateau) {
  for (bool tableFirst : {false, true}) {
    SCOPED_TRACE(tableFirst ? "table valid" : "table to be filled");
    lusveld::InitialiseDesign(*lv);  // as load does: a fresh table, not one to join to
    ReadLoop();
    if (tableFirst) {
      TypedCurrent(1, "1");
      ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
    }
    Command("max");
    lv->design.current = 1;
    lv->design.searchHint = true;
    ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
    EXPECT_GE(lv->design.current, 1.074f);
    EXPECT_LT(lv->design.current, 1.086f);
    EXPECT_FLOAT_EQ(lv->computation.shownPercentage, 95);
    EXPECT_FALSE(lv->design.searchHint);  // the search clears it
    EXPECT_EQ(Row(21), "I=  1.08 A =>gemidd 116 mA/m en Ok= 95% X=   0.00 m tot   5.00 m per 0.30 m");
    EXPECT_PRED2(OneOf, Row(22), Row22("  71", "  0.2", {"  9.9", "  2.1"}, " 141", {" 10.5", "  1.5"}));
  }
}

TEST_F(ComputationTest, AMamSearchThatFindsNothingShowsMinusOneForMeanAndShare) {
  // A counter-field above every point's field leaves nothing counted at any
  // trial current, so no mean passes 100 mA/m; the map at 1 A still has its
  // extremes, so the result lines stand.
  lv->design.counterField = 200;
  Command("mam");
  lv->design.current = 1;
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  EXPECT_FLOAT_EQ(lv->design.current, 1);
  EXPECT_EQ(Row(21), "I=  1.00 A =>gemidd  -1 mA/m en Ok= -1% X=   0.00 m tot   5.00 m per 0.30 m");
}

TEST_F(ComputationTest, TooLowACurrentGivesTheTryMoreLine) {
  TypedCurrent(1, "1");
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  ASSERT_NE(Row(21), "");
  TypedCurrent(0.5f, "0.5");  // the strongest field is 65 mA/m
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  // The line's 77 characters over the map row, whose "m" stays behind them.
  EXPECT_EQ(FullRow(20), "Probeer meer  dan   0.50 A in te vullen." + std::string(37, ' ') + " m ");
  EXPECT_EQ(Row(21), "");
  EXPECT_EQ(Row(22), "");
}

TEST_F(ComputationTest, HintAndBellAfterACompletedComputation) {
  TypedCurrent(1, "1");
  lv->design.searchHint = true;
  lv->design.beepOn = true;
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  EXPECT_EQ(FullRow(1).substr(54, 21), "PROBEER NU max OF mam");
  EXPECT_EQ(script.beeps, 2);
}

struct InterruptCase {
  const char* name;
  std::string key;
  bool searching;  // max on a valid table (else a typed current on an empty one)
  int polls;       // empty polls before the key
};

class ComputationInterruptTest : public ComputationTest,
                                 public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(ComputationInterruptTest, StopsAtOnceRestoresTheCurrentAndRedrawsTheTitle) {
  const InterruptCase& k = GetParam();
  if (k.searching) {
    TypedCurrent(1, "1");
    ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
    Command("max");
  } else {
    TypedCurrent(1, "1");
  }
  lv->design.current = 1.5f;
  const int pollsBefore = script.polls;
  script.KeyAtPoll(k.key, k.polls);
  EXPECT_EQ(lusveld::RunFieldComputation(*lv), Outcome::interrupted);
  EXPECT_EQ(script.polls - pollsBefore, k.polls + 1);  // nothing after the key
  EXPECT_FLOAT_EQ(lv->design.current, 1.5f);
  EXPECT_NE(lv->results.state, TableState::complete);
  ExpectTitleScreen();
  for (int r = 8; r <= 25; ++r) EXPECT_EQ(Row(r), "") << "row " << r;
  if (!k.searching) {
    // The points reached stay evaluated; the next pass completes the rest.
    EXPECT_NE(lv->results.seatMark[k.polls], lusveld::kNotEvaluated);
    EXPECT_EQ(lv->results.seatMark[k.polls + 1], lusveld::kNotEvaluated);
    EXPECT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
    for (int i = 1; i <= 320; ++i) ASSERT_NE(lv->results.seatMark[i], lusveld::kNotEvaluated) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ComputationInterruptTest,
                         ::testing::Values(InterruptCase{"EscDuringMaxSearch", con::kEsc, true, 3},
                                           InterruptCase{"CtrlCDuringMaxSearch", kCtrlC, true, 0},
                                           InterruptCase{"EscDuringGridPass", con::kEsc, false, 100},
                                           InterruptCase{"CtrlCDuringGridPass", kCtrlC, false, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputationTest, EscDuringTheStatisticsKeepsTheTableButShowsNoResults) {
  TypedCurrent(1, "1");
  script.KeyAtPoll(con::kEsc, 320);  // the grid pass polls 320 times, then the statistics
  EXPECT_EQ(lusveld::RunFieldComputation(*lv), Outcome::interrupted);
  EXPECT_EQ(lv->results.state, TableState::complete);
  EXPECT_TRUE(lusveld::IsValid(lv->results.state));  // every point was evaluated
  ExpectTitleScreen();
  EXPECT_EQ(Row(21), "");
}

TEST_F(ComputationTest, NoGridIsRefusedWithAMessageInsteadOfASearch) {
  lusveld::Lusveld fresh(console);  // no loop file ever read
  lusveld::InitialiseDesign(fresh);
  lusveld::SetCommand(fresh, "max");
  fresh.commandGiven = true;
  fresh.results.state = lusveld::TableState::valid;
  EXPECT_EQ(lusveld::RunFieldComputation(fresh), Outcome::failed);
  EXPECT_EQ(Row(24), "Geen meetveld: lees eerst een goed LUSVELD.LUS in (new, load of ted).");
  EXPECT_EQ(script.polls, 0);
  EXPECT_FLOAT_EQ(fresh.design.current, 1);
}

TEST_F(ComputationTest, SearchAtOneCurrentOnlyTakesTheStatistics) {
  TypedCurrent(1, "1");
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  lv->design.current = 1.08f;
  ASSERT_EQ(lusveld::SearchCurrent(*lv, 1.08f, 1.08f, lusveld::CurrentSearch::none), Outcome::done);
  EXPECT_FLOAT_EQ(lv->computation.shownPercentage, 95);
  EXPECT_FLOAT_EQ(lv->design.current, 1.08f);
}

TEST_F(ComputationTest, AbsWithANegativeCurrentShowsTheMagnitudes) {
  // At -1 A every field of the loop points downwards; abs shows it as at +1 A.
  TypedCurrent(-1, "-1");
  lv->design.absoluteMode = true;
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  EXPECT_NEAR(lv->extremes.fieldMax, 130.33, 0.01);
  EXPECT_NEAR(lv->extremes.fieldMin, 75.51, 0.01);
  EXPECT_FLOAT_EQ(lv->computation.shownPercentage, 92.5f);
  EXPECT_NEAR(lv->computation.shownMean, 107.28, 0.01);
  EXPECT_EQ(Row(21), "I= -1.00 A =>gemidd 107 mA/m en Ok= 93% X=   0.00 m tot   5.00 m per 0.30 m");
  EXPECT_PRED2(OneOf, Row(22), Row22("  76", "  4.4", {" 11.7", "  0.3"}, " 130", {" 10.5", "  1.5"}));
  EXPECT_EQ(Row(10)[7], '6');  // about 113 mA/m near the centre

  // nor shows the sign: nothing counts above 70.71 mA/m, the map is dots.
  lv->design.absoluteMode = false;
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  EXPECT_EQ(Row(20).substr(0, 40), "Probeer meer  dan  -1.00 A in te vullen.");
  EXPECT_EQ(Row(10).substr(0, 16 * 3), [] {
    std::string dots;
    for (int k = 0; k < 16; ++k) dots += "\u2219";
    return dots;
  }());
}

TEST_F(ComputationTest, MaxOnASeatedRoomFindsItsExactCurrentAtTheCoarseStride) {
  // A 10 m by 20 m loop; the seats 1..9 by 1..19 m; the field widened to the
  // loop by a two-corner area: 20 x 20 points, 16 x 18 of them seated.
  // The weakest seated field per ampere is 67.64 mA/m, the strongest 115.58;
  // they fit into the band (ratio 2) together from 70.71 / 67.64 = 1.0454 A
  // to 141.42 / 115.58 = 1.2236 A. The search steps 0.05 A at stride 6 while
  // the mean is below 90 mA/m, so the first trial in that range, the 21st sum
  // of 0.05 in single precision (1.0500001), already has 100 % and keeps its
  // place. The trial currents depend on the fields only through decisions
  // with wide margins, so the current is exact to the float.
  ReadLoop(
      "0,0\r\n0,20\r\n10,20\r\n10,0\r\n0,0\r\n1,1\r\n1,19\r\n9,19\r\n9,1\r\n1,1\r\n"
      "0,0\r\n10,20\r\n0,0\r\n999,999\r\n");
  Command("max");
  lv->design.current = 1;
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  float expected = 0;
  for (int k = 0; k < 21; ++k) expected += 0.05f;
  EXPECT_EQ(lv->design.current, expected);
  EXPECT_FLOAT_EQ(lv->computation.shownPercentage, 100);
  // The mean of the trial, over the 48 seated points among 6, 12, ..., 396
  // (independently: 90.2066 mA/m; over all 288 seats it would be 90.1773).
  EXPECT_NEAR(lv->computation.shownMean, 90.2066, 0.002);
  EXPECT_EQ(Row(21), "I=  1.05 A =>gemidd  90 mA/m en Ok=100% X=   0.00 m tot  10.00 m per 0.50 m");
}

// Coordinates far beyond any hall: their squares would overflow a float and
// bring infinities and NaNs into the field, the result lines and the log (or
// a grid step too small to advance). The reader refuses them; just inside
// its bound of 100 km every value computed stays finite.
TEST_F(ComputationTest, CoordinatesBeyondAHallAreRefusedAndJustInsideStayFinite) {
  const std::string kReadFault =
      "FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !";
  for (
      const char* text : {
          "0,0\n0,3e38\n3e38,3e38\n3e38,0\n0,0\n999,999\n",
          "0,-3e37\n-3e37,-3e37\n-3e37,3e37\n3e37,3e37\n3e37,-3e37\n0,-3e37\n1,1\n1,9\n9,9\n9,1\n1,1\n999,999\n",
          "0,0\n0,20\n10,20\n10,0\n0,0\n1,-3e38\n1,19\n9,19\n1,-3e38\n999,999\n",
          "0,0\n0,20\n100000.1,20\n10,0\n0,0\n999,999\n",
      }) {
    SCOPED_TRACE(text);
    con::ClearScreen(console);
    WriteFile("lusveld.lus", text);
    EXPECT_FALSE(lusveld::ReadLoopFileAndLog(*lv));
    EXPECT_EQ(Row(24), kReadFault);
    EXPECT_EQ(lv->design.loopChecksum, 95);  // the rectangle read before stays
  }
  for (const char* text : {
           // Corners so close that a side's slope would overflow a float.
           "0,0\n1e-40,100\n10,100\n10,1e-40\n0,0\n999,999\n",
           "0,0\n1e-33,100000\n10,100000\n10,1e-38\n0,0\n999,999\n",
           // A loop at the bound around a small seat area.
           "0,-100000\n-100000,-100000\n-100000,100000\n100000,100000\n100000,-100000\n0,-100000\n"
           "1,1\n1,9\n9,9\n9,1\n1,1\n999,999\n",
           // A seat area reaching the bound in y, a loop of the same size beside it.
           "0,-100000\n0,100000\n998,100000\n998,-100000\n0,-100000\n"
           "1,-100000\n1,100000\n998,100000\n998,-100000\n1,-100000\n999,999\n",
           // Corners a rounding step apart at the bound: sides of (almost) no length.
           "-0.001,-100000\n-0.001,100000\n0.001,100000\n0.001,-100000\n-0.001,-100000\n"
           "0,-100000\n0,100000\n0,-100000\n999,999\n",
       }) {
    SCOPED_TRACE(text);
    con::ClearScreen(console);
    std::filesystem::remove("lusveld.log");
    lv->results.state = TableState::cleared;
    ReadLoop(text);
    EXPECT_TRUE(std::isfinite(lv->design.loopChecksum));
    EXPECT_TRUE(std::isfinite(lv->design.perimeter));
    EXPECT_TRUE(std::isfinite(lv->field.xStep) && lv->field.xStep > 0);
    TypedCurrent(1, "1");
    ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
    for (int i = 1; i <= lv->results.pointCount; ++i)
      ASSERT_TRUE(std::isfinite(lv->results.fieldPerAmpere[i])) << i;
    EXPECT_TRUE(std::isfinite(lv->computation.shownMean));
    EXPECT_TRUE(std::isfinite(lv->extremes.fieldMin) && std::isfinite(lv->extremes.fieldMax));
    lusveld::WriteLog(*lv);
    const std::string log = Slurp("lusveld.log");
    const std::string screen = con::DumpText(console.screen);
    for (const char* bad : {"INF", "inf", "NAN", "nan"}) {
      EXPECT_EQ(log.find(bad), std::string::npos) << bad;
      EXPECT_EQ(screen.find(bad), std::string::npos) << bad;
    }
  }
}

// A value too large for its mask widens its line by the "%" form; the line
// stays within its row, and the status word on row 23 stays whole.
TEST_F(ComputationTest, OverflowingValuesStayWithinTheirRow) {
  // A loop of just over 1000 m round a small seat area, at a current whose
  // fields need five digits: three values take their "%" form.
  ReadLoop(
      "0,0\r\n0,400.125\r\n100.5,400.125\r\n100.5,0\r\n0,0\r\n"
      "1,1\r\n1,9\r\n9,9\r\n9,1\r\n1,1\r\n999,999\r\n");
  ASSERT_FLOAT_EQ(lv->design.perimeter, 1001.25f);
  lv->design.loopFileName = "zaal.lus";
  TypedCurrent(1, "1");
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  EXPECT_NE(Row(22).find("Omt=%1001.25"), std::string::npos) << Row(22);
  EXPECT_EQ(Row(23), "1             zaal.lus");
  TypedCurrent(600, "600");
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  EXPECT_EQ(Row(22).substr(0, 7), "%18616.") << Row(22);
  EXPECT_EQ(lvtest::CharCount(Row(22)), 79u);
  EXPECT_EQ(Row(23), "600           zaal.lus");
  for (int r = 20; r <= 22; ++r) EXPECT_LE(lvtest::CharCount(Row(r)), 79u) << "row " << r;
}

}  // namespace
