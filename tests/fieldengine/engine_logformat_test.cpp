// SPDX-License-Identifier: GPL-3.0-or-later
// The log's records read from text in memory, as each program's reader takes them.
#include "fieldengine/logformat.h"

#include <gtest/gtest.h>

#include "console/files/textfile.h"

TEST(LogFormat, ARecordIsReadNumberByNumberUpToWhereItStops) {
  struct Case {
    const char* text;
    int read;
    lusveld::LogNumbers values;
  } cases[] = {
      {"1234,2.5,36,1.2\r\n", 4, {1234, 2.5f, 36, 1.2f}},
      {"1234,2.5\r\n", 2, {1234, 2.5f, -1, -1}},          // cut short: VERSTK keeps the two
      {"1234,x,36,1.2\r\n", 1, {1234, -1, -1, -1}},       // text where a number should stand
      {"", 0, {-1, -1, -1, -1}},
  };
  for (const Case& k : cases) {
    con::TextReader reader = con::TextReader::FromText(k.text);
    lusveld::LogNumbers r{-1, -1, -1, -1};
    EXPECT_EQ(lusveld::ReadLogNumbers(reader, r), k.read) << k.text;
    EXPECT_EQ(r, k.values) << k.text;
  }
  // Records follow one another.
  con::TextReader two = con::TextReader::FromText("1,2,3,4\r\n5,6,7,8\r\n");
  lusveld::LogNumbers r{};
  ASSERT_EQ(lusveld::ReadLogNumbers(two, r), 4);
  ASSERT_EQ(lusveld::ReadLogNumbers(two, r), 4);
  EXPECT_EQ(r, (lusveld::LogNumbers{5, 6, 7, 8}));
}
