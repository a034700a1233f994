// The screen model's cursor, wrap, zone and scroll rules, and prompted input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/cp437.h"
#include "console/textfile.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

using namespace con;

namespace {

std::string Repeat(char ch, int n) { return std::string(static_cast<std::size_t>(n), ch); }

}  // namespace

TEST(Screen, TextThatFitsEndsInColumn80AndMovesTheCursorOn) {
  TestConsole t;
  Locate(t.con, 3, 21);
  PrintText(t.con, Repeat('a', 60));
  EXPECT_EQ(t.Row(3), Repeat(' ', 20) + Repeat('a', 60));
  EXPECT_EQ(t.con.screen.row, 4);
  EXPECT_EQ(t.con.screen.column, 1);
}

TEST(Screen, TextThatDoesNotFitStartsOnTheNextRow) {
  TestConsole t;
  Locate(t.con, 3, 30);
  PrintText(t.con, Repeat('b', 60));
  EXPECT_EQ(t.Row(3), "");
  EXPECT_EQ(t.Row(4), Repeat('b', 60));
  EXPECT_EQ(t.con.screen.column, 61);
}

TEST(Screen, LongTextFromColumnOneContinuesOnTheNextRow) {
  TestConsole t;
  PrintText(t.con, Repeat('c', 80) + "d");
  EXPECT_EQ(t.Row(1), Repeat('c', 80));
  EXPECT_EQ(t.Row(2), "d");
  EXPECT_EQ(t.con.screen.row, 2);
  EXPECT_EQ(t.con.screen.column, 2);
}

TEST(Screen, PrintingPastRow25ScrollsUp) {
  TestConsole t;
  Locate(t.con, 1, 1);
  PrintText(t.con, "top");
  Locate(t.con, 25, 75);
  PrintText(t.con, "0123456789");  // does not fit: a new row below 25 scrolls
  EXPECT_EQ(t.Row(24), "");
  EXPECT_EQ(t.Row(25), "0123456789");
  EXPECT_NE(t.Row(1), "top");
  Locate(t.con, 25, 1);
  PrintText(t.con, "x");
  EndLine(t.con);  // a line end on row 25 scrolls too
  EXPECT_EQ(t.Row(24), "x123456789");
  EXPECT_EQ(t.con.screen.row, 25);
}

TEST(Screen, LocateWithAnOmittedCoordinateKeepsIt) {
  TestConsole t;
  Locate(t.con, 7, 12);
  Locate(t.con, std::nullopt, 40);
  EXPECT_EQ(t.con.screen.row, 7);
  EXPECT_EQ(t.con.screen.column, 40);
  Locate(t.con, 9);
  EXPECT_EQ(t.con.screen.row, 9);
  EXPECT_EQ(t.con.screen.column, 40);
  EXPECT_THROW(Locate(t.con, 26, 1), Failure);
  EXPECT_THROW(Locate(t.con, 1, 81), Failure);
}

TEST(Screen, ZonesAndNumbers) {
  TestConsole t;
  PrintText(t.con, "a");
  NextZone(t.con);
  EXPECT_EQ(t.con.screen.column, 15);
  NextZone(t.con);
  EXPECT_EQ(t.con.screen.column, 29);
  Locate(t.con, 1, 71);
  NextZone(t.con);
  EXPECT_EQ(t.con.screen.row, 2);
  EXPECT_EQ(t.con.screen.column, 1);
  PrintNumber(t.con, 2);
  PrintNumber(t.con, -0.5f);
  EXPECT_EQ(t.Row(2), " 2 -.5");
}

TEST(Screen, BlockCharactersAreOneCellEach) {
  TestConsole t;
  PrintText(t.con, "▒▒▒ µH ±3 dB ²");
  EXPECT_EQ(t.con.screen.column, 15);
  EXPECT_EQ(t.Row(1), "▒▒▒ µH ±3 dB ²");
  EXPECT_EQ(t.con.screen.cells[0][0], 0xB1);
}

TEST(Input, EchoBackspaceAndNewRow) {
  TestConsole t;
  t.script.Type("12x").Key("\b").Type("3\n");
  Locate(t.con, 23, 37);
  std::string line = InputLine(t.con, "ampère : ");
  EXPECT_EQ(line, "123");
  EXPECT_EQ(t.Row(23), Repeat(' ', 36) + "ampère : 123");
  EXPECT_EQ(t.con.screen.row, 24);
  EXPECT_EQ(t.con.screen.column, 1);
}

TEST(Input, QuestionMarkAndNumbers) {
  struct Case {
    std::string typed;
    float a, b;
  };
  const Case cases[] = {{"1.5,2\n", 1.5f, 2}, {"3 4\n", 3, 4}, {"abc\n", 0, 0}, {"  .5\n", 0.5f, 0}, {"\n", 0, 0}};
  for (const auto& k : cases) {
    TestConsole t;
    t.script.Type(k.typed);
    auto v = InputNumbers(t.con, "Getal", 2);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], k.a) << k.typed;
    EXPECT_EQ(v[1], k.b) << k.typed;
  }
  TestConsole t;
  t.script.Type("ja\n");
  EXPECT_EQ(InputLine(t.con, "Verder", true), "ja");
  EXPECT_EQ(t.Row(1), "Verder? ja");
}

TEST(Input, TextItemsUpToTheComma) {
  TestConsole t;
  t.script.Type("  zaal.lus ,tweede\n");
  auto items = InputTexts(t.con, "", 2);
  EXPECT_EQ(items[0], "zaal.lus ");
  EXPECT_EQ(items[1], "tweede");
}

TEST(Input, ControlKeysAndOverlongLinesAreRefused) {
  TestConsole t;
  t.script.Key(kEsc).Key(ExtendedKey(72)).Key("\x01").Type("é");
  t.script.Type(Repeat('z', 100) + "\n");
  Locate(t.con, 10, 70);
  std::string line = InputLine(t.con, "> ");
  // From column 72 the row holds eight typed characters; the rest is refused.
  EXPECT_EQ(line, "é" + Repeat('z', 7));
  EXPECT_EQ(t.Row(10), Repeat(' ', 69) + "> é" + Repeat('z', 7));
  EXPECT_EQ(t.Row(11), "");
  EXPECT_GT(t.script.beeps, 0);
}

TEST(Input, InKeyNeverWaitsAndSeesOnlyKeysTypedAhead) {
  TestConsole t;
  t.script.Type("5\n");
  EXPECT_EQ(InKey(t.con), "");  // a key meant for a prompt is not eaten by polling
  t.script.keys.clear();
  t.script.KeyAtPoll(kEsc, 2);
  EXPECT_EQ(InKey(t.con), "");
  EXPECT_EQ(InKey(t.con), "");
  EXPECT_EQ(InKey(t.con), kEsc);
  EXPECT_EQ(InKey(t.con), "");
}

TEST(Input, ADryScriptFailsInsteadOfHanging) {
  TestConsole t;
  EXPECT_THROW(InputLine(t.con, "?"), ScriptExhausted);
  EXPECT_THROW(WaitForKey(t.con), ScriptExhausted);
}

TEST(Input, WaitForKeyRedrawsBeforeWaiting) {
  TestConsole t;
  t.script.Key("x");
  int redraws = 0;
  EXPECT_EQ(WaitForKey(t.con, [&] { ++redraws; }), "x");
  EXPECT_EQ(redraws, 1);
}

TEST(Input, F12AndCtrlPSaveTheScreenAndAreNotPassedOn) {
  TempFolder folder("scherm", TempFolder::Enter::Yes);
  {
    TestConsole t;
    PrintText(t.con, "▒ hallo");
    t.script.Key(ExtendedKey(134)).Key("\x10").Key("k");
    EXPECT_EQ(WaitForKey(t.con), "k");
    EXPECT_EQ(t.script.beeps, 2);
  }
  std::ifstream f(folder / "scherm01.txt");
  std::string first;
  std::getline(f, first);
  EXPECT_EQ(first, "▒ hallo");
  EXPECT_TRUE(std::filesystem::exists(folder / "scherm02.txt"));
}

TEST(Cp437, RoundTripOfEveryByte) {
  for (int b = 1; b < 256; ++b) {
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(ToCp437("€"), "?");
  EXPECT_EQ(CharCount("▒µ²a"), 4u);
}
