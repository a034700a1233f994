// SPDX-License-Identifier: GPL-3.0-or-later
// The log file: the full form stop writes, reading it back for the same loop,
// and every log that must not be used (short, foreign, cut short, overlong,
// garbled, after an edit).
#include "lusveld/commands/logfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands_test_fixture.h"
#include "console/files/textfile.h"
#include "console/text/format.h"
#include "lusveld/commands/computation.h"

namespace {

using lusveld::Outcome;
using lvtest::DesignTest;

// Splits at CR LF. A final CR LF adds no empty line, so "a\r\n" gives one line and an empty text
// none; a remainder without CR LF still counts as a line, so "a\r\nb" gives two.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// The design in the fixture writes the log and a second Lusveld object reads it back. The two
// share only the console and the folder, so whatever the second one knows of the first has come
// through the files.
class LogFileTest : public DesignTest {
 protected:
  // The rectangle computed at 1.25 A with a counter-field of 10 and written
  // as stop writes it.
  std::string WrittenLog() {
    ReadLoop();
    lv->design.current = 1.25f;
    lv->design.counterField = 10;
    // With no command given the computation makes its pass at the current set above; a search such
    // as max would choose another one.
    lv->commandGiven = false;
    EXPECT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
    // This must follow the computation, since WriteLog writes nothing until the table is valid.
    lusveld::WriteLog(*lv);
    return Slurp("lusveld.log");
  }
  // A second run of the program reading the same folder.
  std::unique_ptr<lusveld::Lusveld> NextRun() {
    auto next = std::make_unique<lusveld::Lusveld>(console);
    lusveld::InitialiseDesign(*next);
    // Wiped so that a message on row 1 can only come from this reading.
    con::ClearScreen(console);
    EXPECT_TRUE(lusveld::ReadLoopFileAndLog(*next));
    // The table is checked after the loop file and log are read; the tests look at tableValid and
    // the marks only after both steps.
    EXPECT_EQ(lusveld::CheckLogTable(*next), Outcome::done);
    return next;
  }
  // Looks at the marks alone, over the 320 points of the rectangle's grid, counted from 1.
  static bool Cleared(const lusveld::Lusveld& l) {
    for (int i = 1; i <= 320; ++i)
      if (l.results.seatMark[i] != lusveld::kNotEvaluated) return false;
    return true;
  }
};

TEST_F(LogFileTest, FullFormHoldsTheSettingsTheGridAndEveryPoint) {
  const std::vector<std::string> lines = Lines(WrittenLog());
  ASSERT_EQ(lines.size(), 4u + 320u + 1u);
  EXPECT_EQ(lines[0], "95,1.25,34,1.2");
  EXPECT_EQ(lines[1], "12,0,.6,12");  // yMax, yMin, yStep, height
  EXPECT_EQ(lines[2], "0,5,.3,5");    // xMin, xMax, xStep, width
  EXPECT_EQ(lines[3], "10,5,320,0");  // counter-field, 5, points reached, 0
  EXPECT_EQ(lines.back(), "999,999,999,999");
  // The first point, top left at (0.15, 11.7): 44.88 mA/m per ampere by an
  // independent calculation; no seating areas, so mark 0.
  std::vector<float> first = con::ParseNumbers(lines[4], 4);
  EXPECT_FLOAT_EQ(first[0], 0.15f);
  EXPECT_FLOAT_EQ(first[1], 11.7f);
  EXPECT_NEAR(first[2], 44.88, 0.01);
  EXPECT_FLOAT_EQ(first[3], 0);
  std::vector<float> last = con::ParseNumbers(lines[323], 4);
  EXPECT_NEAR(last[0], 4.65, 1e-5);
  EXPECT_NEAR(last[1], 0.3, 1e-5);
}

TEST_F(LogFileTest, NothingIsWrittenWithoutAValidTable) {
  ReadLoop();
  ASSERT_FALSE(lusveld::IsValid(lv->results.state));
  lusveld::WriteLog(*lv);
  EXPECT_FALSE(Exists("lusveld.log"));
  WriteFile("lusveld.log", "999,1,34,1.2\r\n");
  lusveld::WriteLog(*lv);
  EXPECT_EQ(Slurp("lusveld.log"), "999,1,34,1.2\r\n");
}

TEST_F(LogFileTest, MatchingLogRestoresEverythingAndTheTableIsUsed) {
  WrittenLog();
  auto next = NextRun();
  EXPECT_EQ(Row(1), "Bestaande logtabel.");
  EXPECT_TRUE(lusveld::IsValid(next->results.state));
  EXPECT_FLOAT_EQ(next->design.logChecksum, 95);
  EXPECT_FLOAT_EQ(next->design.current, 1.25f);
  EXPECT_FLOAT_EQ(next->design.counterField, 10);
  EXPECT_FLOAT_EQ(next->design.perimeter, 34);
  EXPECT_FLOAT_EQ(next->design.measuringHeight, 1.2f);
  for (int i = 1; i <= 320; ++i) {
    ASSERT_EQ(next->results.fieldPerAmpere[i], lv->results.fieldPerAmpere[i]) << i;
    ASSERT_EQ(next->results.seatMark[i], 0) << i;
  }
  // The table is used as it stands: a max search walks no polygon.
  lusveld::SetCommand(*next, "max");
  next->commandGiven = true;
  next->design.counterField = 0;
  EXPECT_EQ(lusveld::RunFieldComputation(*next), Outcome::done);
  EXPECT_FLOAT_EQ(next->computation.shownPercentage, 95);
}

TEST_F(LogFileTest, ShortFormRestoresTheSettingsButNoTable) {
  WriteFile("lusveld.log", "999,1,34,1.2\r\n");
  ReadLoop();
  EXPECT_FLOAT_EQ(lv->design.logChecksum, 999);
  EXPECT_FLOAT_EQ(lv->design.current, 1);
  EXPECT_FLOAT_EQ(lv->design.perimeter, 34);
  EXPECT_FALSE(lusveld::IsValid(lv->results.state));
  EXPECT_TRUE(Exists("lusveld.log"));
  EXPECT_EQ(Row(1), "");
}

TEST_F(LogFileTest, LogOfAnotherLoopIsDeletedAndNothingRestored) {
  WriteFile("lusveld.log",
            "120,2.5,50,2\r\n12,0,.6,12\r\n0,5,.3,5\r\n0,5,1,0\r\n.15,11.7,44,0\r\n999,999,999,999\r\n");
  ReadLoop();
  EXPECT_FALSE(Exists("lusveld.log"));
  EXPECT_FLOAT_EQ(lv->design.logChecksum, -1);
  EXPECT_FLOAT_EQ(lv->design.current, 1);
  EXPECT_FLOAT_EQ(lv->design.measuringHeight, 1.2f);
  EXPECT_FALSE(lusveld::IsValid(lv->results.state));
}

TEST_F(LogFileTest, ZeroChecksumIsAcceptedForAnyLoop) {
  std::string log = WrittenLog();
  log.replace(0, 2, "0");
  WriteFile("lusveld.log", log);
  auto next = NextRun();
  EXPECT_TRUE(lusveld::IsValid(next->results.state));
  EXPECT_EQ(Row(1), "Bestaande logtabel.");
}

TEST_F(LogFileTest, FaultyLogsLeaveTheSettingsReadButClearTheTable) {
  const std::string full = WrittenLog();
  const std::vector<std::string> lines = Lines(full);
  auto join = [](const std::vector<std::string>& ls, std::size_t n) {
    std::string s;
    for (std::size_t k = 0; k < n && k < ls.size(); ++k) s += ls[k] + "\r\n";
    return s;
  };
  std::string overlong = join(lines, 4);
  for (int k = 0; k < 2001; ++k) overlong += "1,1,50,0\r\n";
  overlong += "999,999,999,999\r\n";
  std::string garbled = full;
  garbled.replace(full.find("\r\n.15,") + 2, 3, "abc");
  struct Case {
    const char* name;
    std::string text;
    bool zeroChecksum;
  };
  const Case cases[] = {
      {"cut in the point records", join(lines, 100), false},
      {"cut in the first record", "95,1.25\r\n", false},
      {"no terminator", join(lines, 324), false},
      {"more points than the table holds", overlong, false},
      {"text where a number stands", garbled, false},
      {"cut short, accepted for any loop", "0" + join(lines, 100).substr(2), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WriteFile("lusveld.log", k.text);
    auto next = NextRun();
    EXPECT_FALSE(lusveld::IsValid(next->results.state));
    EXPECT_TRUE(Cleared(*next));
    EXPECT_EQ(next->results.state, lusveld::TableState::open);  // SummariseLoop ran
    EXPECT_EQ(Row(1), "");
  }
  // What was read before the fault stays.
  WriteFile("lusveld.log", join(lines, 100));
  auto next = NextRun();
  EXPECT_FLOAT_EQ(next->design.current, 1.25f);
  EXPECT_FLOAT_EQ(next->design.counterField, 10);
}

TEST_F(LogFileTest, AfterTedTheTableIsNotUsedButTheSettingsAre) {
  WrittenLog();
  auto next = std::make_unique<lusveld::Lusveld>(console);
  lusveld::InitialiseDesign(*next);
  lusveld::SetCommand(*next, "ted");
  ASSERT_TRUE(lusveld::ReadLoopFileAndLog(*next));
  ASSERT_EQ(lusveld::CheckLogTable(*next), Outcome::done);
  EXPECT_FALSE(lusveld::IsValid(next->results.state));
  EXPECT_FLOAT_EQ(next->design.current, 1.25f);
  EXPECT_TRUE(Cleared(*next));
}

TEST_F(LogFileTest, MissingLogClearsTheTable) {
  ReadLoop();
  EXPECT_FLOAT_EQ(lv->design.logChecksum, -1);
  EXPECT_FALSE(lusveld::IsValid(lv->results.state));
  EXPECT_TRUE(Cleared(*lv));
}

TEST_F(LogFileTest, RecordFourStartingWith999EndsTheReadingThere) {
  // The settings of record 1 are taken; record 4's 999 is no counter-field,
  // and the point record after it is not read into the table.
  ReadLoop();
  // Written after ReadLoop, which reads a log as well, so that NextRun is the first to see it. The
  // height 1.5 differs from the default 1.2 and so proves that record 1 was taken.
  WriteFile("lusveld.log",
            "95,1.25,34,1.5\r\n12,0,.6,12\r\n0,5,.3,5\r\n999,5,320,0\r\n"
            ".15,11.7,77,3\r\n999,999,999,999\r\n");
  auto next = NextRun();
  EXPECT_FLOAT_EQ(next->design.current, 1.25f);
  EXPECT_FLOAT_EQ(next->design.perimeter, 34);
  EXPECT_FLOAT_EQ(next->design.measuringHeight, 1.5f);
  EXPECT_FLOAT_EQ(next->design.counterField, 0);
  // The 77 and the mark 3 occur only in the log's point record; finding either in the table would
  // mean that reading had gone on past record 4.
  EXPECT_NE(next->results.fieldPerAmpere[1], 77);
  EXPECT_NE(next->results.seatMark[1], 3);
}

}  // namespace

namespace {

// LUSVELD's rule on the record read, in memory: the points go to the table
// from position 1, the terminator's 999 stands behind the last, and the
// points before a fault stay (a clear that keeps the field values keeps them).
TEST(LogRule, TheTableTakesThePointsAndTheTerminatorBehindThem) {
  const std::string head = "95,1.25,34,1.2\r\n12,0,.6,12\r\n0,5,.3,5\r\n10,5,2,0\r\n";
  const std::string points = ".15,11.7,44,0\r\n.45,11.7,38,-1\r\n";
  struct Case {
    const char* name;
    std::string text;
    lusveld::LogRead read;
    float third;  // fieldPerAmpere[3] afterwards
  } cases[] = {
      {"whole", head + points + "999,999,999,999\r\n", lusveld::LogRead::belongs, 999},
      {"cut off after two points", head + points + ".75,11.7\r\n", lusveld::LogRead::faulty, -5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto lv = std::make_unique<lusveld::Engine>();
    lv->design.loopChecksum = 95;
    lv->results.fieldPerAmpere.fill(-5);
    lv->results.seatMark.fill(-5);
    con::TextReader reader = con::TextReader::FromText(k.text);
    EXPECT_EQ(lusveld::ReadLogText(*lv, reader), k.read);
    EXPECT_FLOAT_EQ(lv->design.counterField, 10);
    EXPECT_EQ(lv->results.fieldPerAmpere[1], 44);
    EXPECT_EQ(lv->results.seatMark[2], -1);
    EXPECT_EQ(lv->results.fieldPerAmpere[3], k.third);
    EXPECT_EQ(lv->results.seatMark[3], k.third);
    EXPECT_EQ(lv->results.fieldPerAmpere[4], -5);
  }
}

}  // namespace
