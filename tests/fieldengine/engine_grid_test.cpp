// SPDX-License-Identifier: GPL-3.0-or-later
// The measuring field and its grid, the grid pass with its seating test,
// marks, extremes and map rows, the results table and the statistics.
// The pass runs on hooks of the test: the rows it hands back, the faults it
// asks about, a stop after so many polls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "console/files/textfile.h"
#include "fieldengine/computation.h"
#include "fieldengine/field.h"
#include "fieldengine/grid.h"
#include "fieldengine/loopfile.h"
#include "fieldengine/map.h"
#include "fieldengine/state.h"

namespace {

using lusveld::Engine;
using lusveld::LoopFault;
using lusveld::Outcome;

const char* const kRectangle = "0,0\n0,12\n5,12\n5,0\n0,0\n999,999\n";

class GridTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> lv = std::make_unique<Engine>();
  lusveld::GridDerivation derived;  // of the last Read
  // What the last passes handed back: the characters and Y of each finished
  // row (index 1..20), the faults asked in order.
  std::array<std::vector<std::uint8_t>, lusveld::kGridRows + 1> map;
  std::array<float, lusveld::kGridRows + 1> mapY{};
  std::vector<LoopFault> asked;
  std::deque<bool> answers;  // to the faults, in order (true: abandon)
  int polls = 0;
  int stopAfter = -1;  // polls that go on before one that stops; -1: none stops

  lusveld::PassHooks Hooks() {
    lusveld::PassHooks hooks;
    hooks.fault = [this](LoopFault fault) {
      asked.push_back(fault);
      EXPECT_FALSE(answers.empty()) << "a fault more than expected";
      if (answers.empty()) return false;
      const bool abandon = answers.front();
      answers.pop_front();
      return abandon;
    };
    hooks.interrupted = [this] {
      ++polls;
      if (stopAfter < 0 || polls <= stopAfter) return false;
      stopAfter = -1;
      return true;
    };
    hooks.rowDone = [this](int r, std::span<const std::uint8_t> characters, float Y) {
      map[r].assign(characters.begin(), characters.end());
      mapY[r] = Y;
    };
    return hooks;
  }
  Outcome Pass(float I) { return lusveld::GridPass(*lv, I, Hooks()); }

  void SetUp() override { lusveld::LoadDefaultTable(*lv); }

  bool Read(const std::string& text) {
    con::TextReader reader = con::TextReader::FromText(text);
    const lusveld::LoopRead read = lusveld::ReadLoopText(*lv, reader);
    derived = read.grid;
    return read.read;
  }
  // A read as the program makes it before its first computation: no log, so
  // the table is cleared, then the loop is summarised.
  void Prepare(const std::string& text) {
    ASSERT_TRUE(Read(text));
    lusveld::ClearResults(*lv, lusveld::ClearFields::clear);
    ASSERT_EQ(lusveld::SummariseLoop(*lv), Outcome::done);
  }
};

TEST_F(GridTest, RectangleGridHas320Points) {
  ASSERT_TRUE(Read(kRectangle));
  const lusveld::MeasuringField& f = lv->field;
  EXPECT_TRUE(f.gridReady);
  EXPECT_EQ(f.xMin, 0);
  EXPECT_EQ(f.xMax, 5);
  EXPECT_EQ(f.yMin, 0);
  EXPECT_EQ(f.yMax, 12);
  EXPECT_EQ(f.xStep, 0.3f);
  EXPECT_EQ(f.yStep, 0.6f);
  EXPECT_EQ(f.columns, 16);
  EXPECT_EQ(f.rows, 20);
  EXPECT_NEAR(f.columnX[1], 0.15f, 1e-6f);
  EXPECT_NEAR(f.columnX[16], 4.65f, 1e-5f);
  EXPECT_NEAR(f.rowY[1], 11.7f, 1e-6f);
  EXPECT_NEAR(f.rowY[20], 0.3f, 1e-5f);
}

TEST_F(GridTest, StepIsDoubledUntilAtMost70Columns) {
  struct Case {
    const char* name;
    std::string extraRows;
    float xStep;
    int columns, rows;
  } cases[] = {
      // 10 m by 2 m: 0.05 -> 0.1 -> 0.2 (10/0.2 = 50).
      {"10 x 2", "0,0\n10,2\n0,0\n", 0.2f, 50, 5},
      // Up to 1.75 times the height 20 rows, up to 3.5 times 10 rows.
      {"6 x 4", "0,0\n6,4\n0,0\n", 0.1f, 60, 20},
      {"12 x 4", "0,0\n12,4\n0,0\n", 0.2f, 60, 10},
      // Beyond 56 times the height there is no row at all: 60/0.8 = 75 > 70.
      {"60 x 1", "0,0\n60,1\n0,0\n", 1.6f, 37, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Read("0,0\n0,10\n10,10\n10,0\n0,0\n" + c.extraRows + "999,999\n"));
    EXPECT_EQ(lv->field.xStep, c.xStep);
    EXPECT_EQ(lv->field.yStep, 2 * c.xStep);
    EXPECT_EQ(lv->field.columns, c.columns);
    EXPECT_EQ(lv->field.rows, c.rows);
  }
}

TEST_F(GridTest, PassStoresExactlyThePolygonWalksField) {
  // The grid comes from the two-corner area (0,0)-(8,10): X = 0.125 + 0.25 k
  // and Y = 9.75 - 0.5 k, exact in binary, so the loop's side at x = 2.125
  // runs through grid points (at floor height there D = 0 and it gives 0).
  std::string polygon = "2.125,-1\n2.125,11\n9,11\n12,3\n7,-2\n";
  // A 97-corner polygon, all sides slanted, clockwise around (4, 5).
  std::string round;
  for (int k = 0; k < 97; ++k) {
    const double a = -2 * 3.14159265358979 * k / 97;
    round += std::to_string(4 + 5.3 * std::cos(a)) + "," + std::to_string(5 + 6.1 * std::sin(a)) + "\n";
  }
  for (const std::string& loop : {polygon + "2.125,-1\n", round + round.substr(0, round.find('\n') + 1)}) {
    for (float h : {1.2f, 0.0f, 0.35f}) {
      SCOPED_TRACE(::testing::Message() << "h=" << h << " loop " << loop.substr(0, 20));
      Prepare(loop + "0,0\n8,10\n0,0\n999,999\n");
      lv->design.measuringHeight = h;
      ASSERT_EQ(Pass(1), Outcome::done);
      ASSERT_EQ(lv->results.pointCount, 32 * 20);
      int i = 0;
      for (int r = 1; r <= lv->field.rows; ++r)
        for (int c = 1; c <= lv->field.columns; ++c) {
          const float expected =
              lusveld::LoopFieldAt(*lv, lv->field.columnX[c], lv->field.rowY[r], h, 1).field;
          ASSERT_EQ(lv->results.fieldPerAmpere[++i], expected) << "point " << i;
        }
    }
  }
}

TEST_F(GridTest, TwoCornerAreaWidensTheFieldButSeatsNobody) {
  Prepare("0,0\n0,20\n10,20\n10,0\n0,0\n1,1\n9,19\n1,1\n999,999\n");
  EXPECT_FALSE(lv->results.seatsPresent);
  EXPECT_EQ(lv->field.xMin, 1);
  EXPECT_EQ(lv->field.yMax, 19);
  ASSERT_EQ(Pass(1), Outcome::done);
  const int n = lv->field.columns * lv->field.rows;
  for (int i = 1; i <= n; ++i) ASSERT_EQ(lv->results.seatMark[i], 0) << i;
  EXPECT_EQ(lusveld::StatisticsAtCurrent(*lv, 1, 1).counted, n);
}

TEST_F(GridTest, RectangleAtOneAmpere) {
  Prepare(kRectangle);
  EXPECT_EQ(lv->design.perimeter, 34);
  EXPECT_FALSE(lv->results.seatsPresent);
  EXPECT_TRUE(lv->computation.firstComputation);
  ASSERT_EQ(Pass(1), Outcome::done);
  EXPECT_EQ(lv->results.pointCount, 320);
  for (int i = 1; i <= 320; ++i) ASSERT_EQ(lv->results.seatMark[i], 0) << i;
  EXPECT_EQ(lv->results.seatMark[321], lusveld::kNotEvaluated);
  // Point 150 is row 10 (Y 6.3), column 6 (X 1.65).
  EXPECT_EQ(lv->results.fieldPerAmpere[150],
            lusveld::LoopFieldAt(*lv, lv->field.columnX[6], lv->field.rowY[10], 1.2f, 1).field);
  EXPECT_NEAR(lv->extremes.fieldMax, 130.3f, 0.05f);
  EXPECT_NEAR(lv->extremes.fieldMin, 75.5f, 0.05f);

  const lusveld::Statistics s = lusveld::StatisticsAtCurrent(*lv, 1, 1);
  EXPECT_EQ(s.counted, 320);
  EXPECT_EQ(s.good, 296);
  EXPECT_EQ(s.percentage, 92.5f);
  EXPECT_NEAR(s.mean, 107.3f, 0.05f);

  // The map: 16 characters a row, with the row's Y; about 113 mA/m near the
  // centre is a 6.
  for (int r = 1; r <= 20; ++r) {
    EXPECT_EQ(map[r].size(), 16u) << r;
    EXPECT_EQ(mapY[r], lv->field.rowY[r]) << r;
  }
  EXPECT_NEAR(mapY[1], 11.7f, 1e-5f);
  EXPECT_NEAR(mapY[20], 0.3f, 1e-5f);
  EXPECT_EQ(map[10][7], '6');

  // A second pass reads the table only: the same extremes at another current.
  ASSERT_EQ(Pass(2), Outcome::done);
  EXPECT_NEAR(lv->extremes.fieldMax, 260.6f, 0.1f);
}

TEST_F(GridTest, SeatingAreasMarkThePointsInside) {
  // A clockwise triangle and a clockwise rectangle above its slanted side,
  // then a two-corner polygon, which ends the list and seats nobody.
  Prepare(
      "0,0\n0,20\n10,20\n10,0\n0,0\n"
      "1,1\n1,19\n9,1\n1,1\n"
      "6,12\n6,18\n9,18\n9,12\n6,12\n"
      "2,2\n8,17\n2,2\n999,999\n");
  ASSERT_TRUE(lv->results.seatsPresent);
  ASSERT_EQ(Pass(1), Outcome::done);
  const lusveld::MeasuringField& f = lv->field;
  int i = 0, seated = 0;
  float maxSeated = 0;
  for (int r = 1; r <= f.rows; ++r) {
    for (int c = 1; c <= f.columns; ++c) {
      ++i;
      const float X = f.columnX[c], Y = f.rowY[r];
      // Geometry, not fields: below the line from (1,19) to (9,1), or in the rectangle.
      const float side = (X - 1) * 18 + (Y - 19) * 8;  // < 0 below the slanted side
      const bool inTriangle = X > 1 && Y > 1 && side < 0;
      const bool inRectangle = X > 6 && X < 9 && Y > 12 && Y < 18;
      if (std::fabs(side) < 0.01f) continue;  // on the side itself
      SCOPED_TRACE(::testing::Message() << "point " << i << " at " << X << "," << Y);
      const float expected = inTriangle ? 3 : inRectangle ? 4 : -1;
      ASSERT_EQ(lv->results.seatMark[i], expected);
      if (expected > 0) {
        ++seated;
        maxSeated = std::max(maxSeated, lv->results.fieldPerAmpere[i]);
      }
    }
  }
  EXPECT_GT(seated, 100);
  // Outside points enter neither the extremes nor the statistics.
  EXPECT_LE(lv->extremes.fieldMax, maxSeated);
  int marked = 0;
  for (int k = 1; k <= i; ++k) marked += lv->results.seatMark[k] > 0;
  EXPECT_EQ(lusveld::StatisticsAtCurrent(*lv, 1, 1).counted, marked);
}

TEST_F(GridTest, CounterClockwiseSeatingAreaSeatsNobody) {
  Prepare("0,0\n0,20\n10,20\n10,0\n0,0\n1,1\n9,1\n9,19\n1,19\n1,1\n999,999\n");
  ASSERT_EQ(Pass(1), Outcome::done);
  for (int i = 1; i <= lv->results.pointCount; ++i) ASSERT_EQ(lv->results.seatMark[i], -1) << i;
  EXPECT_EQ(lv->extremes.fieldMin, 100000);  // nothing counted
  EXPECT_EQ(lv->extremes.fieldMax, 0);
}

TEST_F(GridTest, AStopStopsThePassAtOnce) {
  {
    Prepare(kRectangle);
    stopAfter = 5;
    EXPECT_EQ(Pass(1), Outcome::interrupted);
    EXPECT_EQ(polls, 6);  // nothing polled after the stop
    EXPECT_EQ(lv->results.pointCount, 5);
    EXPECT_EQ(lv->results.seatMark[5], 0);
    EXPECT_EQ(lv->results.seatMark[6], lusveld::kNotEvaluated);
    // The next pass completes the rest.
    EXPECT_EQ(Pass(1), Outcome::done);
    EXPECT_EQ(lv->results.seatMark[320], 0);
  }
}

TEST_F(GridTest, AbandonedWalkLeavesThePointUntouched) {
  // The seating area never closes: 633 and 632a for each walk.
  ASSERT_TRUE(Read("0,0\n0,20\n10,20\n10,0\n0,0\n1,1\n1,19\n9,19\n9,1\n999,999\n"));
  lusveld::ClearResults(*lv, lusveld::ClearFields::clear);
  answers = {true, true};
  EXPECT_EQ(lusveld::SummariseLoop(*lv, Hooks().fault), Outcome::abandoned);
  EXPECT_EQ(asked, (std::vector{LoopFault::unclosed, LoopFault::endRowInside}));
  asked.clear();
  answers = {false, false, false};  // 633, 632a, and 860 when the walk runs off the table
  ASSERT_EQ(lusveld::SummariseLoop(*lv, Hooks().fault), Outcome::done);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(asked, (std::vector{LoopFault::unclosed, LoopFault::endRowInside, LoopFault::pastTable}));
  EXPECT_TRUE(lv->results.seatsPresent);

  asked.clear();
  answers = {false, true};
  EXPECT_EQ(Pass(1), Outcome::abandoned);
  EXPECT_EQ(asked, (std::vector{LoopFault::unclosed, LoopFault::endRowInside}));
  EXPECT_EQ(lv->results.seatMark[1], lusveld::kNotEvaluated);
  EXPECT_EQ(lv->results.fieldPerAmpere[1], 0);
}

TEST_F(GridTest, FieldOfNoHeightIsRefused) {
  EXPECT_EQ(Pass(1), Outcome::failed);  // nothing read yet
  EXPECT_EQ(lusveld::DeriveGrid(*lv).refusal, lusveld::GridRefusal::noLoop);

  ASSERT_TRUE(Read("0,0\n0,20\n10,20\n10,0\n0,0\n0,5\n10,5\n0,5\n999,999\n"));
  EXPECT_EQ(derived.refusal, lusveld::GridRefusal::noHeight);
  EXPECT_FALSE(derived.endRowMissing);
  EXPECT_FALSE(lv->field.gridReady);
  lusveld::ClearResults(*lv, lusveld::ClearFields::clear);
  EXPECT_EQ(Pass(1), Outcome::failed);
  EXPECT_EQ(polls, 0);
  EXPECT_EQ(map[1].size(), 0u);
  const lusveld::Statistics s = lusveld::StatisticsAtCurrent(*lv, 1, 1);
  EXPECT_EQ(s.counted, 0);
  EXPECT_EQ(s.mean, 0);
  EXPECT_EQ(s.percentage, 0);

  // A later good file brings the grid back.
  ASSERT_TRUE(Read(kRectangle));
  EXPECT_TRUE(lv->field.gridReady);
  EXPECT_EQ(derived.refusal, lusveld::GridRefusal::none);
}

TEST_F(GridTest, ClearResultsEmptiesTheMarksAndTheFieldsWhenAsked) {
  for (lusveld::ClearFields fields : {lusveld::ClearFields::keep, lusveld::ClearFields::clear}) {
    const bool keeps = fields == lusveld::ClearFields::keep;
    SCOPED_TRACE(keeps);
    lv->results.fieldPerAmpere.fill(7);
    lv->results.seatMark.fill(3);
    lusveld::ClearResults(*lv, fields);
    EXPECT_EQ(lv->results.state, lusveld::TableState::cleared);
    EXPECT_EQ(lv->results.seatMark[1], lusveld::kNotEvaluated);
    EXPECT_EQ(lv->results.seatMark[2000], lusveld::kNotEvaluated);
    EXPECT_EQ(lv->results.fieldPerAmpere[2000], keeps ? 7 : 0);
  }
}

TEST_F(GridTest, JoinCombinesTheNewFieldWithTheStoredOne) {
  Prepare(kRectangle);
  ASSERT_EQ(Pass(1), Outcome::done);
  const auto single = lv->results.fieldPerAmpere;
  struct Case {
    const char* op;
    float factor;
  } cases[] = {{"+", 2}, {"-", 0}, {"&", std::sqrt(2.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    lv->results.fieldPerAmpere = single;
    lv->design.joinOperation = c.op;
    lusveld::ClearResults(*lv, lusveld::ClearFields::keep);  // as a join clears
    ASSERT_EQ(Pass(1), Outcome::done);
    for (int i = 1; i <= 320; ++i)
      ASSERT_NEAR(lv->results.fieldPerAmpere[i], c.factor * single[i], 1e-4f) << i;
  }
  EXPECT_EQ(lusveld::CombineField(3, 4, "&"), 5);
  EXPECT_EQ(lusveld::CombineField(-3, 4, "&"), 5);
  EXPECT_EQ(lusveld::CombineField(3, 4, "+"), 7);
  EXPECT_EQ(lusveld::CombineField(3, 4, "-"), -1);
}

class StatisticsTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ASSERT_TRUE(Read(kRectangle));  // 320 grid points
    lv->results.seatMark.fill(0);
  }
};

TEST_F(StatisticsTest, StrideLooksAtEveryStrideThPointOnly) {
  for (int i = 1; i <= 2000; ++i) lv->results.fieldPerAmpere[i] = i % 6 == 0 ? 100 : 1000;
  lv->results.fieldPerAmpere[324] = 100;  // beyond the grid: never looked at
  const lusveld::Statistics s6 = lusveld::StatisticsAtCurrent(*lv, 1, 6);
  EXPECT_EQ(s6.counted, 53);  // 6, 12, ..., 318
  EXPECT_EQ(s6.good, 53);
  EXPECT_EQ(s6.mean, 100);
  EXPECT_EQ(s6.percentage, 100);
  const lusveld::Statistics s1 = lusveld::StatisticsAtCurrent(*lv, 1, 1);
  EXPECT_EQ(s1.counted, 320);
  EXPECT_EQ(s1.good, 53);
}

TEST_F(StatisticsTest, SkipsUnevaluatedOutsideAndVoidPoints) {
  lv->results.fieldPerAmpere.fill(100);
  lv->results.seatMark[1] = lusveld::kNotEvaluated;
  lv->results.seatMark[2] = -1;
  lv->results.fieldPerAmpere[3] = -999999;
  lv->results.fieldPerAmpere[4] = 50;  // 2 A: 100, good; the rest 200, too strong
  const lusveld::Statistics s = lusveld::StatisticsAtCurrent(*lv, 2, 1);
  EXPECT_EQ(s.counted, 317);
  EXPECT_EQ(s.good, 1);
  EXPECT_NEAR(s.mean, (100 + 316 * 200) / 317.0f, 1e-3f);
}

TEST_F(StatisticsTest, NorLeavesOutWhatTheCounterFieldCancelsAbsCountsIt) {
  lv->results.seatMark.fill(-1);
  lv->results.seatMark[7] = 0;
  lv->results.fieldPerAmpere[7] = 30;
  lv->design.counterField = 40;
  lv->design.absoluteMode = false;
  lusveld::Statistics s = lusveld::StatisticsAtCurrent(*lv, 1, 1);
  EXPECT_EQ(s.counted, 0);
  EXPECT_EQ(s.mean, 0);
  lv->design.absoluteMode = true;
  s = lusveld::StatisticsAtCurrent(*lv, 1, 1);
  EXPECT_EQ(s.counted, 1);
  EXPECT_EQ(s.mean, 10);
  EXPECT_EQ(s.good, 0);
  // A negative field per ampere counts by its magnitude: |-3 * -30| - 120 < 0.
  lv->results.fieldPerAmpere[7] = -30;
  s = lusveld::StatisticsAtCurrent(*lv, -3, 1);
  EXPECT_EQ(s.mean, 30);
}

TEST_F(GridTest, TheTableIsNoLongerClearedOrCompleteOnceAnythingWorksOnIt) {
  // Only a clear and a finished computation (in the commands) set it apart:
  // a pass, the statistics and a summary end either, and leave whether the
  // table belongs as it was.
  using lusveld::TableState;
  Prepare(kRectangle);
  EXPECT_EQ(lv->results.state, TableState::open);  // the summary
  lusveld::ClearResults(*lv, lusveld::ClearFields::clear);
  ASSERT_EQ(Pass(1), Outcome::done);
  EXPECT_EQ(lv->results.state, TableState::open);
  lv->results.state = TableState::complete;
  ASSERT_EQ(Pass(1), Outcome::done);  // every point looked up
  EXPECT_EQ(lv->results.state, TableState::valid);
  ASSERT_EQ(Pass(1), Outcome::done);
  EXPECT_EQ(lv->results.state, TableState::valid);
  lv->results.state = TableState::cleared;
  lusveld::StatisticsAtCurrent(*lv, 1, 1);
  EXPECT_EQ(lv->results.state, TableState::open);
}

// Guards for behaviours no other test pins down. The expected fields come
// from Biot and Savart in closed form, in double precision.

// Vertical field per ampere (mA/m, 1000 / (4 * 3.1415)) of the straight side
// (ax, ay) -> (bx, by) at (X, Y) and height h: positive to the right of the side.
double SideFieldExact(double ax, double ay, double bx, double by, double X, double Y, double h) {
  const double L = std::hypot(bx - ax, by - ay);
  const double ux = (bx - ax) / L, uy = (by - ay) / L;
  const double d = uy * (X - ax) - ux * (Y - ay);
  const double s1 = (X - ax) * ux + (Y - ay) * uy, s2 = (X - bx) * ux + (Y - by) * uy;
  const double rho2 = d * d + h * h;
  return 250 / 3.1415 * d / rho2 * (s1 / std::sqrt(rho2 + s1 * s1) - s2 / std::sqrt(rho2 + s2 * s2));
}

double RectangleFieldExact(double x0, double y0, double x1, double y1, double X, double Y, double h) {
  // Clockwise: up the left side, right along the top, down, back.
  return SideFieldExact(x0, y0, x0, y1, X, Y, h) + SideFieldExact(x0, y1, x1, y1, X, Y, h) +
         SideFieldExact(x1, y1, x1, y0, X, Y, h) + SideFieldExact(x1, y0, x0, y0, X, Y, h);
}

const char* const kSeatedRoom =
    "0,0\n0,20\n10,20\n10,0\n0,0\n1,1\n1,19\n9,19\n9,1\n1,1\n0,0\n10,20\n0,0\n999,999\n";

TEST_F(GridTest, ALoopWithoutSeatsAfterOneWithSeatsCountsEveryPoint) {
  Prepare(kSeatedRoom);
  ASSERT_TRUE(lv->results.seatsPresent);
  ASSERT_EQ(Pass(1), Outcome::done);
  ASSERT_EQ(lusveld::StatisticsAtCurrent(*lv, 1, 1).counted, 16 * 18);

  Prepare(kRectangle);  // as load clears: fields and marks
  EXPECT_FALSE(lv->results.seatsPresent);
  ASSERT_EQ(Pass(1), Outcome::done);
  for (int i = 1; i <= 320; ++i) ASSERT_EQ(lv->results.seatMark[i], 0) << i;
  EXPECT_NEAR(lv->extremes.fieldMax, 130.33f, 0.01f);
  EXPECT_NEAR(lv->extremes.fieldMin, 75.51f, 0.01f);
  const lusveld::Statistics s = lusveld::StatisticsAtCurrent(*lv, 1, 1);
  EXPECT_EQ(s.counted, 320);
  EXPECT_EQ(s.good, 296);
  EXPECT_EQ(map[10][7], '6');  // about 113 mA/m near the centre, not a dot
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(std::count(map[r].begin(), map[r].end(), 249), 0) << r;
}

TEST_F(GridTest, FirstCornerWrittenTwiceIsOneLoopInTheRowAtOncePath) {
  Prepare("0,0\n0,0\n0,4\n4,4\n4,0\n0,0\n999,999\n");
  const lusveld::MeasuringField& f = lv->field;
  ASSERT_EQ(f.columns, 40);
  ASSERT_EQ(f.rows, 20);
  // The whole row at once is taken for this loop, not the point walk.
  std::array<float, lusveld::kGridColumns> row{};
  ASSERT_TRUE(lusveld::LoopFieldRow(*lv, std::span<const float>(f.columnX.data() + 1, f.columns), f.rowY[1],
                                    1.2f, std::span<float>(row.data(), f.columns)));
  ASSERT_EQ(Pass(1), Outcome::done);
  int i = 0;
  for (int r = 1; r <= f.rows; ++r)
    for (int c = 1; c <= f.columns; ++c) {
      const double expected = RectangleFieldExact(0, 0, 4, 4, f.columnX[c], f.rowY[r], 1.2);
      ASSERT_NEAR(lv->results.fieldPerAmpere[++i], expected, 1e-3) << "point " << i;
    }
  // About 152.3 mA/m over the centre of a 4 m square at 1.2 m.
  EXPECT_NEAR(lv->extremes.fieldMax, RectangleFieldExact(0, 0, 4, 4, 1.95, 2.1, 1.2), 1e-3);
}

TEST_F(GridTest, ALoopThatPassesACornerTwiceGivesTheSameMapByRowAsPointByPoint) {
  // (5,0) is met on the way out and again on the way back: the loop still
  // closes only at its first corner, in the row path as in the point walk.
  Prepare("0,0\n5,0\n5,5\n10,5\n10,-5\n5,-5\n5,0\n0,0\n999,999\n");
  const lusveld::MeasuringField& f = lv->field;
  std::array<float, lusveld::kGridColumns> row{};
  ASSERT_TRUE(lusveld::LoopFieldRow(*lv, std::span<const float>(f.columnX.data() + 1, f.columns), f.rowY[1],
                                    1.2f, std::span<float>(row.data(), f.columns)));
  ASSERT_EQ(Pass(1), Outcome::done);
  ASSERT_EQ(lusveld::SearchCurrent(*lv, 0, 1000, lusveld::CurrentSearch::max), Outcome::done);
  const float current = lv->design.current;
  ASSERT_NE(current, 1);
  ASSERT_EQ(Pass(current), Outcome::done);
  int i = 0;
  for (int r = 1; r <= f.rows; ++r)
    for (int c = 1; c <= f.columns; ++c) {
      const lusveld::LoopField walk = lusveld::LoopFieldAt(*lv, f.columnX[c], f.rowY[r], 1.2f, 1);
      SCOPED_TRACE(::testing::Message() << "point " << i + 1);
      ASSERT_EQ(lv->results.fieldPerAmpere[++i], walk.field);
      ASSERT_EQ(map[r][c - 1], lusveld::FieldCharacter(*lv, current * walk.field).value_or(' '));
    }
}

// The small centred dot of code page 437: zero and every negative field.
constexpr std::uint8_t kDot = 249;

TEST_F(GridTest, APointOutsideEverySeatingAreaIsDrawnAsADot) {
  Prepare(kSeatedRoom);
  ASSERT_EQ(Pass(1), Outcome::done);
  const lusveld::MeasuringField& f = lv->field;
  ASSERT_EQ(f.columns, 20);
  ASSERT_EQ(f.rows, 20);
  int dots = 0;
  for (int r = 1; r <= f.rows; ++r)
    for (int c = 1; c <= f.columns; ++c) {
      const float X = f.columnX[c], Y = f.rowY[r];
      const bool seated = X > 1 && X < 9 && Y > 1 && Y < 19;
      SCOPED_TRACE(::testing::Message() << X << "," << Y);
      const std::uint8_t ch = map[r][c - 1];
      if (seated) {
        EXPECT_NE(ch, kDot);
      } else {
        EXPECT_EQ(ch, kDot);
        ++dots;
      }
    }
  EXPECT_EQ(dots, 400 - 16 * 18);
}

TEST_F(GridTest, FieldOf175TimesItsHeightGets70By20Points) {
  // 7 m by 4 m: step 4/40 = 0.1, 7 / 0.1 is not above 70, so no doubling.
  ASSERT_TRUE(Read("0,0\n0,10\n10,10\n10,0\n0,0\n0,0\n7,4\n0,0\n999,999\n"));
  EXPECT_EQ(lv->field.xStep, 0.1f);
  EXPECT_EQ(lv->field.yStep, 0.2f);
  EXPECT_EQ(lv->field.columns, 70);
  EXPECT_EQ(lv->field.rows, 20);
  EXPECT_NEAR(lv->field.columnX[70], 6.95f, 1e-4f);
  EXPECT_NEAR(lv->field.rowY[20], 0.1f, 1e-4f);
}

TEST_F(GridTest, TiesOfTheExtremesKeepTheFirstPointInGridOrder) {
  // The 4 m square is symmetric about x = 2 and y = 2: its extremes come in
  // mirror pairs, some of them equal to the bit.
  Prepare("0,0\n0,4\n4,4\n4,0\n0,0\n999,999\n");
  ASSERT_EQ(Pass(1), Outcome::done);
  const lusveld::MeasuringField& f = lv->field;
  const auto& fields = lv->results.fieldPerAmpere;
  auto placeOf = [&](int i) {
    return lusveld::Point{f.columnX[(i - 1) % f.columns + 1], f.rowY[(i - 1) / f.columns + 1]};
  };
  for (bool maximum : {true, false}) {
    SCOPED_TRACE(maximum ? "maximum" : "minimum");
    const float extreme = maximum ? lv->extremes.fieldMax : lv->extremes.fieldMin;
    std::vector<int> ties;
    for (int i = 1; i <= f.columns * f.rows; ++i)
      if (fields[i] == extreme) ties.push_back(i);
    ASSERT_GE(ties.size(), 2u);
    const lusveld::Point at = maximum ? lv->extremes.maxAt : lv->extremes.minAt;
    const lusveld::Point first = placeOf(ties.front());
    EXPECT_EQ(at.x, first.x);
    EXPECT_EQ(at.y, first.y);
    // The maximum lies over the centre, the minimum above 70.71 mA/m on the
    // left and right edges.
    if (maximum) {
      EXPECT_NEAR(at.x, 2, 0.06);
      EXPECT_NEAR(at.y, 2, 0.11);
      EXPECT_NEAR(extreme, RectangleFieldExact(0, 0, 4, 4, 1.95, 2.1, 1.2), 1e-3);
    } else {
      EXPECT_NEAR(extreme, RectangleFieldExact(0, 0, 4, 4, 0.05, 1.3, 1.2), 1e-3);
    }
  }
}

}  // namespace
