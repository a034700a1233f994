// SPDX-License-Identifier: GPL-3.0-or-later
// The loop file's text read into the table and written back, in memory: the
// table, the counts, the checksum, the refusal of every kind of faulty file,
// and the same bytes for the files the suite writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "console/files/textfile.h"
#include "fieldengine/grid.h"
#include "fieldengine/loopfile.h"
#include "fieldengine/state.h"

namespace {

using lusveld::Engine;

class LoopFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> lv = std::make_unique<Engine>();

  bool Read(const std::string& text) {
    con::TextReader reader = con::TextReader::FromText(text);
    return lusveld::ReadLoopText(*lv, reader).read;
  }
  // The text the writer gives for the table's rows 1 to 2000.
  std::string Written() const {
    return lusveld::LoopText(std::span(lv->loop.rows).subspan(1, lusveld::kLoopRows));
  }
};

TEST_F(LoopFileTest, GeneratorRectangleGivesRowsCountsAndChecksum95) {
  // The six-line form, the same twelve numbers on one line and a file an
  // editor began with a UTF-8 byte-order mark read alike.
  for (const char* text :
       {"0,0\r\n0,12\r\n5,12\r\n5,0\r\n0,0\r\n999,999\r\n", "0 0 0 12 5 12 5 0 0 0 999 999",
        "\xEF\xBB\xBF"
        "0,0\r\n0,12\r\n5,12\r\n5,0\r\n0,0\r\n999,999\r\n"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(lv->loop.loopRowCount, 5);
    EXPECT_EQ(lv->loop.extraRowCount, 0);
    EXPECT_EQ(lv->loop.rows[3].x, 5);
    EXPECT_EQ(lv->loop.rows[3].y, 12);
    EXPECT_EQ(lv->loop.rows[6].x, 999);
    EXPECT_EQ(lv->loop.rows[6].y, 999);
    // 0 + 12*2 + 17*3 + 5*4 + 0*5
    EXPECT_EQ(lv->design.loopChecksum, 95);
    EXPECT_TRUE(lv->field.gridReady);  // the read ends by deriving the grid
  }
}

TEST_F(LoopFileTest, RowsAfterTheLoopAreCountedAndChecksummed) {
  ASSERT_TRUE(Read("0,0\n0,20\n10,20\n10,0\n0,0\n1,1\n1,19\n9,19\n9,1\n1,1\n999,999\n"));
  EXPECT_EQ(lv->loop.loopRowCount, 5);
  EXPECT_EQ(lv->loop.extraRowCount, 5);
  // Loop rows: 20*2 + 30*3 + 10*4 = 170; then 2*6 + 20*7 + 28*8 + 10*9 + 2*10 = 486.
  EXPECT_EQ(lv->design.loopChecksum, 656);
}

TEST_F(LoopFileTest, LoopClosesOnlyFromRowThreeOn) {
  ASSERT_TRUE(Read("0,0\n0,0\n4,0\n4,4\n0,0\n999,999\n"));
  EXPECT_EQ(lv->loop.loopRowCount, 5);
  EXPECT_EQ(lv->loop.extraRowCount, 0);
}

TEST_F(LoopFileTest, A999PairInsideTheLoopIsACorner) {
  ASSERT_TRUE(Read("0,0\n999,999\n5,5\n0,0\n999,999\n"));
  EXPECT_EQ(lv->loop.loopRowCount, 4);
  EXPECT_EQ(lv->loop.rows[2].x, 999);
}

TEST_F(LoopFileTest, OtherEndRowsAreStoredAs999) {
  struct Case {
    const char* text;
  } cases[] = {{"0,0\n0,12\n5,12\n5,0\n0,0\n1000,0\n"}, {"0,0\n0,12\n5,12\n5,0\n0,0\n-999,-999\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Read(c.text));
    EXPECT_EQ(lv->loop.loopRowCount, 5);
    EXPECT_EQ(lv->loop.rows[6].x, 999);
    EXPECT_EQ(lv->loop.rows[6].y, 999);
    EXPECT_EQ(lv->design.loopChecksum, 95);
  }
}

TEST_F(LoopFileTest, FaultyFilesAreRefusedAndLeaveTheTable) {
  ASSERT_TRUE(Read("0,0\n0,12\n5,12\n5,0\n0,0\n999,999\n"));
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"never closes", "0,0\n0,5\n5,5\n5,0\n999,999\n"},
      {"no end pair", "0,0\n0,5\n5,5\n5,0\n0,0\n"},
      {"pair cut short", "0,0\n0,5\n5,5\n5,0\n0,0\n999\n"},
      {"text item", "0,0\n0,abc\n5,5\n5,0\n0,0\n999,999\n"},
      {"overflowing number", "0,0\n0,1e39\n5,5\n5,0\n0,0\n999,999\n"},
      {"binary bytes", std::string("0,0\n0,5\n\x01\x02\x03,5\n5,0\n0,0\n999,999\n")},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Read(c.text));
    // The previous loop stays whole.
    EXPECT_EQ(lv->loop.loopRowCount, 5);
    EXPECT_EQ(lv->loop.rows[2].y, 12);
    EXPECT_EQ(lv->design.loopChecksum, 95);
  }
}

TEST_F(LoopFileTest, TableHoldsAtMost2000Rows) {
  // A loop of 1996 corners, closed at row 1997, then two extra rows and the
  // end row in row 2000: just fits.
  std::string fits = "0,0\n";
  for (int k = 2; k <= 1996; ++k) fits += std::to_string(k) + ",1\n";
  fits += "0,0\n3,3\n4,4\n999,999\n";
  ASSERT_TRUE(Read(fits));
  EXPECT_EQ(lv->loop.loopRowCount, 1997);
  EXPECT_EQ(lv->loop.extraRowCount, 2);
  EXPECT_EQ(lv->loop.rows[2000].x, 999);

  // One more extra row puts the end row in row 2001.
  std::string tooMany = "0,0\n";
  for (int k = 2; k <= 1996; ++k) tooMany += std::to_string(k) + ",1\n";
  tooMany += "0,0\n3,3\n4,4\n5,5\n999,999\n";
  EXPECT_FALSE(Read(tooMany));
  EXPECT_EQ(lv->loop.extraRowCount, 2);  // still the table that fitted

  // A loop that needs row 2001 to close.
  std::string longLoop = "0,0\n";
  for (int k = 2; k <= 2000; ++k) longLoop += std::to_string(k) + ",1\n";
  longLoop += "0,0\n999,999\n";
  EXPECT_FALSE(Read(longLoop));
  EXPECT_EQ(lv->loop.loopRowCount, 1997);  // still the loop that fitted
}

TEST_F(LoopFileTest, TheSuitesFilesComeBackByteForByte) {
  for (const char* text :
       {// the generator's rectangle, and a loop with a seating area
        "0,0\r\n0,12\r\n5,12\r\n5,0\r\n0,0\r\n999,999\r\n",
        "0,0\r\n0,20\r\n10,20\r\n10,0\r\n0,0\r\n1,1\r\n1,19\r\n9,19\r\n9,1\r\n1,1\r\n999,999\r\n",
        "0,0\r\n-.5,12.25\r\n5,12\r\n5,0\r\n0,0\r\n999,999\r\n"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(Written(), text);
  }
  // Read in another spelling, written in the suite's.
  ASSERT_TRUE(Read("0 0\n0 12\n5 12\n5 0\n0 0\n1000 0\n"));
  EXPECT_EQ(Written(), "0,0\r\n0,12\r\n5,12\r\n5,0\r\n0,0\r\n999,999\r\n");
}

TEST_F(LoopFileTest, WritingStopsAtTheEndRowOrAtRow2000) {
  const lusveld::Point rectangle[] = {{0, 0}, {0, 3}, {2, 3}, {0, 0}, {999, 999}, {7, 7}};
  EXPECT_EQ(lusveld::LoopText(rectangle), "0,0\r\n0,3\r\n2,3\r\n0,0\r\n999,999\r\n");

  // No row with x = 999: the writer stops after row 2000.
  for (int k = 1; k <= lusveld::kLoopRows; ++k) lv->loop.rows[k] = {1, static_cast<float>(k)};
  const std::string b = Written();
  EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), 2000);
  EXPECT_TRUE(b.ends_with("1,2000\r\n"));
}

}  // namespace
