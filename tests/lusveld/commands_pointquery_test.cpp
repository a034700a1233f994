// SPDX-License-Identifier: GPL-3.0-or-later
// The pnt command: the query lines through their mask, the ends of the
// queries, the warning after rot, and the translation table page by page.
#include "lusveld/commands/pointquery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "commands_test_fixture.h"
#include "fieldengine/map.h"
#include "lusveld/commands/commandloop.h"
#include "support/script.h"

namespace {

using lusveld::Outcome;
using lusveld::TableState;
using lvtest::DesignTest;

const std::string kQuestion = "Veldsterkte berekenen in X ,Y ,H punt :";
const std::string kListQuestion = "Veldsterkte LUSVELD.sys <PrntScr> j/n :";
const std::string kTurned = "Let op, bij gedraaide tekening zijn de X Y coordinaten anders.";
const std::string kHeading = "P =   mA/m      Vertaling van veldsterkte naar ASCII. Lijst in LUSVELD.SYS.";

class PointQueryTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    ReadLoop();
  }
  Outcome Query(const std::string& typed) {
    script.Type(typed);
    return lusveld::RunPointQuery(*lv);
  }
};

// The field per ampere of the 5 m by 12 m rectangle at its centre, by the
// closed formula for a rectangle (half sides a, b; r = sqrt(a^2+b^2+h^2)):
// H = a b / (pi r) (1/(a^2+h^2) + 1/(b^2+h^2)), 113.23 mA/m at 1.2 m and
// 102.92 mA/m at 1.5 m (pi as 3.1415 or exact, both).
TEST_F(PointQueryTest, OneLinePerPointThroughTheMask) {
  ASSERT_EQ(Query("2.5,6\n2.5 6 1.5\n0,0,0\n\n"), Outcome::done);
  ExpectTitleScreen();
  EXPECT_EQ(Row(10), kQuestion + " 2.5,6");
  EXPECT_EQ(Row(11), "In  2.50  6.00 is 113.23 mA/m (1 A) of 113.23 mA/m =6  (  1.00 A); H=  1.20 m");
  EXPECT_EQ(Row(13), "In  2.50  6.00 is 102.92 mA/m (1 A) of 102.92 mA/m =5  (  1.00 A); H=  1.50 m");
  EXPECT_EQ(Row(14), kQuestion + " 0,0,0");
  EXPECT_EQ(Row(15), kListQuestion);
  EXPECT_FLOAT_EQ(lv->design.measuringHeight, 1.2f);
}

TEST_F(PointQueryTest, NegativeCurrentWideValuesAndTheCharacterOfTheMagnitude) {
  lv->design.current = -2;
  // Two numbers: H is 0, so the measuring height is used; X 123.4 is too wide for ##.##.
  ASSERT_EQ(Query("2.5,6\n123.4,6,1.2\n-1,6\n\n\n"), Outcome::done);
  EXPECT_EQ(Row(11), "In  2.50  6.00 is 113.23 mA/m (1 A) of-226.46 mA/m =░  ( -2.00 A); H=  1.20 m");
  EXPECT_EQ(Row(13).substr(0, 18), "In %123.4   6.00 i");
  // Outside the loop the field points the other way: -31.523 mA/m per ampere
  // (Biot and Savart summed along the four sides, with pi as 3.1415).
  EXPECT_EQ(Row(15).substr(0, 24), "In -1.00  6.00 is -31.52");
  EXPECT_EQ(Row(15).substr(36, 9), "of  63.05");
  EXPECT_FLOAT_EQ(lv->design.current, -2);
}

TEST_F(PointQueryTest, EndsOfTheQueries) {
  struct Case {
    const char* typed;
    int listRow;  // where the listing question stands
  } cases[] = {{"0,0,0\n", 11}, {"999,0,0\n", 11}, {"-1200,5,1\n", 11},
               {"\n", 11},      {"abc\n", 11},     {"0,0,1.5\n0,0,0\n", 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(Query(std::string(c.typed) + "n\n"), Outcome::done);
    EXPECT_EQ(Row(c.listRow).substr(0, kListQuestion.size()), kListQuestion);
  }
  // 0,0 at 1.5 m is a point (H is not 0): the corner of the loop.
  EXPECT_EQ(Row(11).substr(0, 18), "In  0.00  0.00 is ");
  EXPECT_EQ(Row(11).substr(69), "  1.50 m");
}

TEST_F(PointQueryTest, AfterRotEachPromptIsPrecededByTheWarning) {
  lv->design.rotationAngle = 90;
  ASSERT_EQ(Query("1,1\n0,0,0\nN\n"), Outcome::done);
  EXPECT_EQ(Row(10), kTurned);
  EXPECT_EQ(Row(11), kQuestion + " 1,1");
  EXPECT_EQ(Row(12).substr(0, 3), "In ");
  EXPECT_EQ(Row(13), kTurned);
  EXPECT_EQ(Row(14), kQuestion + " 0,0,0");
}

TEST_F(PointQueryTest, ComputedPointLocksJoinUntilTheNextComputation) {
  script.Type("\n");
  lusveld::RunCommandPass(*lv);
  ASSERT_EQ(lv->results.state, TableState::complete);
  const auto table = lv->results.fieldPerAmpere;
  ASSERT_EQ(Query("0,0,0\n\n"), Outcome::done);
  EXPECT_EQ(lv->results.state, TableState::complete);  // no point, no change
  ASSERT_EQ(Query("1,1\n0,0,0\n\n"), Outcome::done);
  EXPECT_NE(lv->results.state, TableState::complete);
  EXPECT_EQ(lv->results.fieldPerAmpere, table);
  script.Type("join\n");
  lusveld::RunCommandPass(*lv);
  EXPECT_EQ(Row(24), "NOG GEEN join MOGELIJK. START 1e LUS MET OPDRACHT load. Tekening afmaken.");
}

// One entry of the listing: the character, a blank, "=" and the value as ###.##.
std::string Entry(char code, float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%c =%6.2f", code, value);
  return text;
}

// A table of 130 entries: letters, values 130 down to 1.
class ListingTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    std::string sys;
    for (int k = 1; k <= 130; ++k) sys += std::to_string(Code(k)) + "," + std::to_string(131 - k) + "\r\n";
    WriteFile("LUSVELD.sys", sys + "999,999\r\n");
    lusveld::ReadTranslationTable(*lv);
  }
  static int Code(int k) { return 'A' + (k - 1) % 26; }
  // Screen row r of a page whose first entry is `first`, columns of 11.
  static std::string PageRow(int first, int r, int last) {
    std::string row;
    for (int col = 0; col < 7; ++col) {
      const int k = first + col * 18 + (r - 3);
      if (k > last) break;
      row.resize(static_cast<std::size_t>(col * 11), ' ');
      row += Entry(static_cast<char>(Code(k)), static_cast<float>(131 - k));
    }
    return row;
  }
};

TEST_F(ListingTest, FirstPageHolds126EntriesThenPrntScr) {
  // The script runs dry at the page question: the full first page is on screen.
  EXPECT_THROW(lusveld::ListTranslationTable(*lv), con::ScriptExhausted);
  EXPECT_EQ(Row(1), kHeading);
  EXPECT_EQ(Row(2), "");
  for (int r = 3; r <= 20; ++r) EXPECT_EQ(Row(r), PageRow(1, r, 126)) << "row " << r;
  EXPECT_EQ(Row(3), "A =130.00  S =112.00  K = 94.00  C = 76.00  U = 58.00  M = 40.00  E = 22.00");
  EXPECT_EQ(Row(21), "<PrntScr>");
}

TEST_F(ListingTest, SecondPageHoldsTheLastFourFromRow3) {
  ASSERT_EQ(lv->translation.code[131], 999);
  script.Type("0,0,0\nj\n\n");
  ReadLoop();
  ASSERT_EQ(lusveld::RunPointQuery(*lv), Outcome::done);
  EXPECT_EQ(Row(1), kHeading);
  EXPECT_EQ(Row(3), Entry('W', 4));  // entry 127
  EXPECT_EQ(Row(6), Entry('Z', 1));  // entry 130
  for (int r = 7; r <= 25; ++r) EXPECT_EQ(Row(r), "") << "row " << r;
}

TEST_F(ListingTest, BuiltInTableInTwoColumnsWithTheWideValueInItsOverflowForm) {
  lusveld::LoadDefaultTable(*lv);
  lusveld::ListTranslationTable(*lv);
  EXPECT_EQ(Row(3), "█ =280.00  O =  0.31");
  EXPECT_EQ(Row(5), "▒ =240.00  ∙ =%-99999");
  EXPECT_EQ(Row(20), "+ =  0.63");
  EXPECT_EQ(Row(21), "");
}

}  // namespace
