// SPDX-License-Identifier: GPL-3.0-or-later
// The field of a polygon at a point: the hand-checked figures of the 5 m by
// 12 m rectangle, independent physics (closed forms and a numerical Biot and
// Savart integration in double precision), the faults a walk meets and the
// counter-field correction.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "fieldengine/field.h"
#include "fieldengine/state.h"

namespace {

using lusveld::Engine;
using lusveld::LoopFault;
using lusveld::LoopField;
using Corners = std::vector<std::pair<float, float>>;

// Puts a polygon (closed: the last corner repeats the first) into the table
// from startRow on, followed by the end row.
int PutPolygon(Engine& lv, const Corners& corners, int startRow = 1) {
  int k = startRow;
  for (const auto& [x, y] : corners) lv.loop.rows[k++] = {x, y};
  lv.loop.rows[k] = {999, 999};
  return k;
}

// The vertical field (mA/m at 1 A, positive inside a clockwise polygon) by
// summing dl x r over small elements of each side, in double precision.
double BiotSavart(const Corners& corners, double X, double Y, double h) {
  double sum = 0;
  const int n = 4000;
  for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
    const double ax = corners[k].first, ay = corners[k].second;
    const double bx = corners[k + 1].first, by = corners[k + 1].second;
    const double dlx = (bx - ax) / n, dly = (by - ay) / n;
    for (int j = 0; j < n; ++j) {
      const double t = (j + 0.5) / n;
      const double rx = X - (ax + t * (bx - ax)), ry = Y - (ay + t * (by - ay)), rz = h;
      const double r2 = rx * rx + ry * ry + rz * rz;
      sum += (dlx * ry - dly * rx) / (r2 * std::sqrt(r2));
    }
  }
  // dl x r points up inside a counter-clockwise loop; the suite's clockwise
  // convention turns the sign.
  return -sum / (4 * std::numbers::pi) * 1000;
}

// A rectangle with half sides a, b at its centre and height h (mA/m at 1 A).
double RectangleCentre(double a, double b, double h) {
  const double r = std::sqrt(a * a + b * b + h * h);
  return a * b / (std::numbers::pi * r) * (1 / (a * a + h * h) + 1 / (b * b + h * h)) * 1000;
}

// Agreement with physics: the engine's pi of 3.1415 is 0.003 % low, and single
// precision adds its own; 0.01 % and a hair absolute.
void ExpectPhysics(float engine, double physics) {
  EXPECT_NEAR(engine, physics, 1e-4 * std::fabs(physics) + 2e-3);
}

const Corners kRectangle = {{0, 0}, {0, 12}, {5, 12}, {5, 0}, {0, 0}};

class FieldTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> lv = std::make_unique<Engine>();
  // The faults asked, in order, and the answers still to give (true: abandon).
  std::vector<LoopFault> asked;
  std::deque<bool> answers;
  lusveld::FaultAnswer Ask() {
    return [this](LoopFault fault) {
      asked.push_back(fault);
      EXPECT_FALSE(answers.empty()) << "a fault more than expected";
      if (answers.empty()) return false;
      const bool abandon = answers.front();
      answers.pop_front();
      return abandon;
    };
  }
};

TEST_F(FieldTest, RectangleWorkedValues) {
  PutPolygon(*lv, kRectangle);
  struct Case {
    float X, Y, h, field;
  } cases[] = {{2.5f, 6, 1.2f, 113.2f}, {2.5f, 6, 0, 137.9f}, {-1, 6, 1.2f, -31.5f}, {0, 6, 1.2f, 39.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.X << "," << c.Y << " h=" << c.h);
    const LoopField f = lusveld::LoopFieldAt(*lv, c.X, c.Y, c.h, 1, Ask());
    EXPECT_NEAR(f.field, c.field, 0.05f);
    EXPECT_EQ(f.perimeter, 34);
    EXPECT_EQ(f.cornerCount, 4);
    EXPECT_EQ(f.nextRow, 6);
    EXPECT_FALSE(f.abandoned);
  }
  EXPECT_TRUE(asked.empty());  // no fault in a sound table
}

TEST_F(FieldTest, RectangleCentreAgreesWithTheClosedForm) {
  struct Case {
    float x0, y0, w, l, h;
  } cases[] = {{0, 0, 5, 12, 1.2f}, {0, 0, 5, 12, 0.3f},  {3, 2, 20, 10, 1.2f},
               {0, 0, 35, 20, 2},   {-4, -7, 1, 1, 0.5f}, {0, 0, 10, 10, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.l << " h=" << c.h);
    PutPolygon(
        *lv, {{c.x0, c.y0}, {c.x0, c.y0 + c.l}, {c.x0 + c.w, c.y0 + c.l}, {c.x0 + c.w, c.y0}, {c.x0, c.y0}});
    const LoopField f = lusveld::LoopFieldAt(*lv, c.x0 + c.w / 2, c.y0 + c.l / 2, c.h, 1);
    ExpectPhysics(f.field, RectangleCentre(c.w / 2.0, c.l / 2.0, c.h));
  }
}

TEST_F(FieldTest, PolygonsAgreeWithBiotSavart) {
  struct Case {
    const char* name;
    Corners corners;
    std::vector<std::pair<float, float>> points;
  } cases[] = {
      {"rectangle off centre and outside", kRectangle, {{1, 2}, {4.5f, 11}, {-1, 6}, {7, -3}, {2.5f, 20}}},
      {"triangle", {{0, 0}, {2, 9}, {11, 3}, {0, 0}}, {{4, 4}, {1, 1}, {8, 3.5f}, {-2, 5}, {12, 12}}},
      {"slanted quadrilateral",
       {{1, 1}, {3, 10}, {12, 8.5f}, {9, -2}, {1, 1}},
       {{6, 4}, {2.5f, 7}, {10, 0}, {14, 4}}},
      {"concave hexagon",
       {{0, 0}, {0, 8}, {8, 8}, {8, 5}, {3, 4}, {8, 0}, {0, 0}},
       {{1.5f, 4}, {6, 6.5f}, {6, 3}}},
  };
  for (const Case& c : cases) {
    PutPolygon(*lv, c.corners);
    for (float h : {1.2f, 0.4f, 3.0f}) {
      for (const auto& [X, Y] : c.points) {
        SCOPED_TRACE(::testing::Message() << c.name << " at " << X << "," << Y << " h=" << h);
        const LoopField f = lusveld::LoopFieldAt(*lv, X, Y, h, 1);
        ExpectPhysics(f.field, BiotSavart(c.corners, X, Y, h));
      }
    }
  }
}

TEST_F(FieldTest, AtFloorLevelAPointOnASideLineGetsNothingFromThatSide) {
  PutPolygon(*lv, kRectangle);
  // (0, 15) lies on the line of the left side, beyond the segment; (2.5, 0)
  // on the bottom side itself is left out (the field there is infinite).
  for (const auto& [X, Y] : std::vector<std::pair<float, float>>{{0, 15}, {-3, 12}, {2.5f, 6}, {8, 8}}) {
    SCOPED_TRACE(::testing::Message() << X << "," << Y);
    ExpectPhysics(lusveld::LoopFieldAt(*lv, X, Y, 0, 1).field, BiotSavart(kRectangle, X, Y, 0));
  }
}

TEST_F(FieldTest, RegularPolygonApproachesTheCircle) {
  // 360 corners clockwise on a circle of radius 6 around (10, 8).
  const int n = 360;
  const double R = 6;
  Corners corners;
  for (int k = 0; k < n; ++k) {
    const double a = -2 * std::numbers::pi * k / n;
    corners.emplace_back(static_cast<float>(10 + R * std::cos(a)), static_cast<float>(8 + R * std::sin(a)));
  }
  corners.push_back(corners.front());
  PutPolygon(*lv, corners);
  for (float h : {0.0f, 1.2f, 4.0f}) {
    SCOPED_TRACE(::testing::Message() << "h=" << h);
    const LoopField f = lusveld::LoopFieldAt(*lv, 10, 8, h, 1);
    const double circle = R * R / (2 * std::pow(R * R + h * h, 1.5)) * 1000;
    // The inscribed polygon gives a few parts in 100000 more than the circle.
    EXPECT_NEAR(f.field, circle, 2e-4 * circle);
    ExpectPhysics(f.field, BiotSavart(corners, 10, 8, h));
    EXPECT_EQ(f.cornerCount, n);
    EXPECT_NEAR(f.perimeter, 2 * std::numbers::pi * R, 1e-3);
  }
  ExpectPhysics(lusveld::LoopFieldAt(*lv, 13, 6, 1.2f, 1).field, BiotSavart(corners, 13, 6, 1.2));
}

TEST_F(FieldTest, ReversedCornersTurnTheSignOnly) {
  const Corners triangle = {{0, 0}, {2, 9}, {11, 3}, {0, 0}};
  const Corners reversed(triangle.rbegin(), triangle.rend());
  for (const auto& [X, Y] : std::vector<std::pair<float, float>>{{4, 4}, {-2, 5}, {9, 9}}) {
    PutPolygon(*lv, triangle);
    const LoopField a = lusveld::LoopFieldAt(*lv, X, Y, 1.2f, 1);
    PutPolygon(*lv, reversed);
    const LoopField b = lusveld::LoopFieldAt(*lv, X, Y, 1.2f, 1);
    EXPECT_NEAR(b.field, -a.field, 1e-5f * std::fabs(a.field));
    EXPECT_NEAR(b.perimeter, a.perimeter, 1e-5f);
    EXPECT_EQ(b.cornerCount, a.cornerCount);
  }
}

TEST_F(FieldTest, RepeatedCornerAddsNothing) {
  PutPolygon(*lv, kRectangle);
  const float plain = lusveld::LoopFieldAt(*lv, 2.5f, 6, 1.2f, 1).field;
  PutPolygon(*lv, {{0, 0}, {0, 12}, {0, 12}, {5, 12}, {5, 0}, {0, 0}});
  const LoopField f = lusveld::LoopFieldAt(*lv, 2.5f, 6, 1.2f, 1);
  EXPECT_EQ(f.field, plain);
  EXPECT_EQ(f.cornerCount, 5);
  EXPECT_EQ(f.perimeter, 34);
}

TEST_F(FieldTest, FirstCornerWrittenTwiceIsNotAClosedLoop) {
  // The reader takes rows 1 to 5 as the loop; the walk agrees.
  PutPolygon(*lv, {{0, 0}, {0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}});
  const LoopField f = lusveld::LoopFieldAt(*lv, 2, 2, 1.2f, 1);
  EXPECT_EQ(f.cornerCount, 5);
  EXPECT_EQ(f.nextRow, 7);
  EXPECT_NEAR(f.field, RectangleCentre(2, 2, 1.2), 0.01);
  // A later polygon A, A is a point written twice: one corner, no field.
  PutPolygon(*lv, {{3, 3}, {3, 3}}, 7);
  const LoopField p = lusveld::LoopFieldAt(*lv, 2, 2, 0, 7);
  EXPECT_EQ(p.cornerCount, 1);
  EXPECT_EQ(p.field, 0);
  EXPECT_EQ(p.nextRow, 9);
}

TEST_F(FieldTest, EndRowOrRowPastTheTableGivesNothing) {
  PutPolygon(*lv, kRectangle);
  for (int start : {6, 2001, 0}) {
    const LoopField f = lusveld::LoopFieldAt(*lv, 2.5f, 6, 1.2f, start, Ask());
    EXPECT_EQ(f.field, 0);
    EXPECT_EQ(f.cornerCount, 0);
    EXPECT_EQ(f.nextRow, start);
    EXPECT_FALSE(f.abandoned);
  }
  EXPECT_TRUE(asked.empty());
}

class FieldFaultTest : public FieldTest {
 protected:
  // A walk with these answers; every answer is used.
  LoopField Walk(std::deque<bool> given, int startRow = 1) {
    answers = std::move(given);
    asked.clear();
    const LoopField f = lusveld::LoopFieldAt(*lv, 2.5f, 6, 1.2f, startRow, Ask());
    EXPECT_TRUE(answers.empty()) << "a fault fewer than expected";
    return f;
  }
};

TEST_F(FieldFaultTest, UnclosedPolygon633Then632a) {
  // 0,0 / 0,12 / 5,12 / 5,0 and the end row: the first corner never returns.
  PutPolygon(*lv, {{0, 0}, {0, 12}, {5, 12}, {5, 0}});
  LoopField f = Walk({true, true});  // abandoning at 633 is ignored, at 632a it abandons
  EXPECT_TRUE(f.abandoned);
  EXPECT_EQ(asked, (std::vector{LoopFault::unclosed, LoopFault::endRowInside}));
}

TEST_F(FieldFaultTest, AnswersOtherThanQWalkOnThroughTheEndRow) {
  // After the end row the table goes on with the first corner: the walk uses
  // 999,999 as a corner and closes there; the counts come from the search.
  PutPolygon(*lv, {{0, 0}, {0, 12}, {5, 12}, {5, 0}});
  lv->loop.rows[6] = {0, 0};
  LoopField f = Walk({false, false});
  EXPECT_FALSE(f.abandoned);
  EXPECT_EQ(asked, (std::vector{LoopFault::unclosed, LoopFault::endRowInside}));
  EXPECT_EQ(f.cornerCount, 4);  // the search stopped at the end row, row 5
  EXPECT_EQ(f.nextRow, 6);
  EXPECT_GT(f.perimeter, 34);
}

TEST_F(FieldFaultTest, FirstCornerBeyond999Is632) {
  PutPolygon(*lv, {{1500, 0}, {0, 12}, {5, 12}, {1500, 0}});
  EXPECT_TRUE(Walk({true}).abandoned);
  EXPECT_EQ(asked, std::vector{LoopFault::firstCorner});
  LoopField f = Walk({false});
  EXPECT_FALSE(f.abandoned);
  EXPECT_EQ(f.cornerCount, 3);
}

TEST_F(FieldFaultTest, WalkPastRow2000Is860) {
  lv->loop.rows[1] = {-1, -1};
  for (int k = 2; k <= lusveld::kLoopRows; ++k) lv->loop.rows[k] = {static_cast<float>(k) / 100, 1};
  EXPECT_TRUE(Walk({false, true}).abandoned);
  EXPECT_EQ(asked, (std::vector{LoopFault::unclosed, LoopFault::pastTable}));
  LoopField f = Walk({false, false});
  EXPECT_FALSE(f.abandoned);
  EXPECT_EQ(f.cornerCount, 1999);
  EXPECT_EQ(f.nextRow, 2001);
  EXPECT_NE(f.field, 0);
  EXPECT_EQ(lusveld::LoopFieldAt(*lv, 0, 0, 0, f.nextRow).cornerCount, 0);  // nothing past the table
}

TEST_F(FieldTest, CounterFieldCorrection) {
  struct Case {
    float counterField, F, I, corrected;
  } cases[] = {{30, 100, 2, 40},  {30, 50, 2, -10},       {30, -20, 2, 40}, {30, -100, 2, -40},
               {30, 100, -2, 40}, {0, -12.5f, 3, -12.5f}, {30, 0, 1, -30},  {40, 30, 1, -10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "c=" << c.counterField << " F=" << c.F << " I=" << c.I);
    lv->design.counterField = c.counterField;
    EXPECT_EQ(lusveld::CounterFieldCorrection(*lv, c.F, c.I), c.corrected);
  }
}

}  // namespace
