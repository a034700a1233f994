// SPDX-License-Identifier: GPL-3.0-or-later
// The log's text read into its record and written back, in memory: where a
// reading stops, what it keeps, and the same bytes for the logs the suite writes.
#include "fieldengine/logformat.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/files/textfile.h"
#include "fieldengine/state.h"

namespace {

// Parses from memory, so a case is nothing but its text. The reader lives only for this call, and
// each call starts at the first byte.
lusveld::LogReading Read(const std::string& text) {
  con::TextReader reader = con::TextReader::FromText(text);
  return lusveld::ReadLogRecord(reader);
}

// A full form of the 5 x 12 m rectangle's grid cut to its first two points.
const std::string kFullHead = "95,1.25,34,1.2\r\n12,0,.6,12\r\n0,5,.3,5\r\n10,5,320,0\r\n";
// The points lie at cell centres of the grid in the head: x = 0 + .3/2 = .15 and y = 12 - .6/2 =
// 11.7, then one x step on, .15 + .3 = .45.
const std::string kTwoPoints = ".15,11.7,44.88123,0\r\n.45,11.7,38.5,-888888\r\n";
const std::string kTerminator = "999,999,999,999\r\n";

TEST(LogFormat, RecordOneIsReadNumberByNumberUpToWhereItStops) {
  struct Case {
    const char* text;
    int read;
    float checksum, current, perimeter, height;
  } cases[] = {
      {"999,2.5,36,1.2\r\n", 4, 999, 2.5f, 36, 1.2f},
      {"1234,2.5\r\n", 2, 1234, 2.5f, 0, 0},    // cut short: VERSTK keeps the two
      {"1234,x,36,1.2\r\n", 1, 1234, 0, 0, 0},  // text where a number should stand
      {"", 0, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const lusveld::LogReading r = Read(k.text);
    EXPECT_EQ(r.firstNumbers, k.read);
    // Exact comparison works because the text and the literal round to the same float. Numbers
    // that were not reached must read as 0.
    EXPECT_EQ(r.log.checksum, k.checksum);
    EXPECT_EQ(r.log.current, k.current);
    EXPECT_EQ(r.log.perimeter, k.perimeter);
    EXPECT_EQ(r.log.measuringHeight, k.height);
    // A case added here with four numbers must start with 999, since any other checksum calls for
    // further records and the reading would not be whole.
    EXPECT_EQ(r.whole, k.read == 4);  // only the short form is whole after one record
    EXPECT_FALSE(r.log.table);
  }
}

TEST(LogFormat, TheFullFormGivesItsFieldTheCounterFieldAndThePoints) {
  const lusveld::LogReading r = Read(kFullHead + kTwoPoints + kTerminator);
  ASSERT_TRUE(r.whole);
  ASSERT_TRUE(r.log.table);
  const lusveld::LogTable& t = *r.log.table;
  // Record 2 gives y from high to low, record 3 gives x from low to high, so the two arrays differ
  // in order.
  EXPECT_EQ((std::array{t.yMax, t.yMin, t.yStep, t.height}), (std::array{12.f, 0.f, .6f, 12.f}));
  EXPECT_EQ((std::array{t.xMin, t.xMax, t.xStep, t.width}), (std::array{0.f, 5.f, .3f, 5.f}));
  EXPECT_EQ(t.counterField, 10);
  // The 320 is kept as read although two points follow: the terminator ends the points, not this
  // count.
  EXPECT_EQ(t.pointCount, 320);
  ASSERT_EQ(t.points.size(), 2u);
  EXPECT_EQ(t.points[0], (lusveld::LogPoint{.15f, 11.7f, 44.88123f, 0}));
  EXPECT_EQ(t.points[1], (lusveld::LogPoint{.45f, 11.7f, 38.5f, -888888}));
}

TEST(LogFormat, WhereAReadingEndsAndWhatItKeeps) {
  struct Case {
    const char* name;
    std::string text;
    bool whole;
    bool table;
    std::size_t points;
  } cases[] = {
      {"short form: record 1 alone, the rest unread", "999,1,34,1.2\r\n" + kFullHead, true, false, 0},
      {"record 3 cut short", "95,1,34,1.2\r\n12,0,.6,12\r\n0,5\r\n", false, false, 0},
      {"record 4 with 999 first: no points follow",
       "95,1,34,1.2\r\n12,0,.6,12\r\n0,5,.3,5\r\n999,5,0,0\r\n" + kTwoPoints, true, true, 0},
      {"cut off among the points", kFullHead + kTwoPoints + ".75,11.7,30\r\n", false, true, 2},
      {"text among the points", kFullHead + ".15,11.7,x,0\r\n" + kTerminator, false, true, 0},
      {"no terminator", kFullHead + kTwoPoints, false, true, 2},
      {"the terminator is known by its last two numbers", kFullHead + kTwoPoints + "1,2,999,999\r\n", true,
       true, 2},
      {"999 in the third number alone is a point", kFullHead + "1,2,999,3\r\n" + kTerminator, true, true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const lusveld::LogReading r = Read(k.text);
    EXPECT_EQ(r.firstNumbers, 4);
    EXPECT_EQ(r.whole, k.whole);
    // Must be an ASSERT, because the table is dereferenced below and an empty optional may not be.
    // For cases without a table the points column is not checked.
    ASSERT_EQ(r.log.table.has_value(), k.table);
    if (k.table) {
      EXPECT_EQ(r.log.table->points.size(), k.points);
    }
  }
}

TEST(LogFormat, AtMostTheResultsTablesPointsAreRead) {
  std::string full = kFullHead;
  // The third number is the point's own place, so the last point kept shows where reading stopped.
  // At k = 999 the row is 1,2,999,0, still a point because its fourth number is not 999.
  for (int k = 1; k <= lusveld::kResultPoints; ++k) full += "1,2," + std::to_string(k) + ",0\r\n";
  const lusveld::LogReading fits = Read(full + kTerminator);
  EXPECT_TRUE(fits.whole);
  EXPECT_EQ(fits.log.table->points.size(), 2000u);

  const lusveld::LogReading over = Read(full + "1,2,3,0\r\n" + kTerminator);
  EXPECT_FALSE(over.whole);
  ASSERT_EQ(over.log.table->points.size(), 2000u);
  // The last point is number 2000 and not the added one with 3, so the surplus point is dropped
  // and the earlier ones stay.
  EXPECT_EQ(over.log.table->points.back().fieldPerAmpere, 2000);
}

TEST(LogFormat, TheSuitesLogsComeBackByteForByte) {
  for (const std::string& text :
       {std::string("999,1,34,1.2\r\n"),  // the generator's short form
        kFullHead + kTwoPoints + kTerminator,
        "0,2.5,36.5,-.25\r\n12,0,.6,12\r\n0,5,.3,5\r\n-3.5,5,0,0\r\n" + kTerminator}) {
    SCOPED_TRACE(text);
    const lusveld::LogReading r = Read(text);
    ASSERT_TRUE(r.whole);
    // Equality holds only for texts in the writer's own spelling: commas, CR LF and no zero before
    // a decimal point, as in -.25. The last text has no points, so its terminator directly follows
    // record 4.
    EXPECT_EQ(lusveld::LogRecordText(r.log), text);
  }
}

}  // namespace
