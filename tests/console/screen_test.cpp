// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model's cursor, wrap, zone and scroll rules, and prompted input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/files/textfile.h"
#include "console/text/cp437.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

using namespace con;

namespace {

// The cast would turn a negative n into a huge size, so callers must pass zero or more. Only one
// byte is repeated, which is why "é" is always added to the result separately.
std::string Repeat(char ch, int n) { return std::string(static_cast<std::size_t>(n), ch); }

}  // namespace

TEST(Screen, TextThatFitsEndsInColumn80AndMovesTheCursorOn) {
  TestConsole t;
  Locate(t.con, 3, 21);
  PrintText(t.con, Repeat('a', 60));
  // Columns 21 to 80 are exactly 60 cells. Filling column 80 wraps the cursor at once, so it
  // already stands on row 4 before anything more is printed.
  EXPECT_EQ(t.Row(3), Repeat(' ', 20) + Repeat('a', 60));
  EXPECT_EQ(t.con.screen.row, 4);
  EXPECT_EQ(t.con.screen.column, 1);
}

TEST(Screen, TextThatDoesNotFitStartsOnTheNextRow) {
  TestConsole t;
  Locate(t.con, 3, 30);
  // From column 30 only 51 cells are left, so the 60 characters move to row 4 as a whole instead
  // of being split, and the cursor ends in column 61.
  PrintText(t.con, Repeat('b', 60));
  EXPECT_EQ(t.Row(3), "");
  EXPECT_EQ(t.Row(4), Repeat('b', 60));
  EXPECT_EQ(t.con.screen.column, 61);
}

TEST(Screen, LongTextFromColumnOneContinuesOnTheNextRow) {
  TestConsole t;
  // No single row can hold 81 characters, so here the text is broken at column 80 rather than
  // moved down whole.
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
  // Six cells remain from column 75, too few for the ten digits.
  Locate(t.con, 25, 75);
  PrintText(t.con, "0123456789");  // does not fit: a new row below 25 scrolls
  EXPECT_EQ(t.Row(24), "");
  EXPECT_EQ(t.Row(25), "0123456789");
  EXPECT_NE(t.Row(1), "top");
  Locate(t.con, 25, 1);
  PrintText(t.con, "x");
  EndLine(t.con);  // a line end on row 25 scrolls too
  // The x replaced only the 0 of the digits. The line end leaves the rest of the row standing, and
  // the scroll carries it up to row 24.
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
  // Rows run from 1 to 25 and columns from 1 to 80; a value outside throws instead of being
  // clamped.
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
  // Zones are 14 columns wide and start at 1, 15, 29 and so on up to 71. No further zone fits
  // after 71, so the next one is column 1 of the row below.
  Locate(t.con, 1, 71);
  NextZone(t.con);
  EXPECT_EQ(t.con.screen.row, 2);
  EXPECT_EQ(t.con.screen.column, 1);
  PrintNumber(t.con, 2);
  PrintNumber(t.con, -0.5f);
  // A positive number has a blank where the sign would stand and another blank after it; a
  // fraction is written without the zero before its point.
  EXPECT_EQ(t.Row(2), " 2 -.5");
}

TEST(Screen, BlockCharactersAreOneCellEach) {
  TestConsole t;
  PrintText(t.con, "▒▒▒ µH ±3 dB ²");
  // The text is 14 characters but more bytes in UTF-8. The cursor counts cells, and each cell
  // holds one code page 437 byte, 0xB1 for the shaded block.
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
  // A comma or a blank ends a number, leading blanks are skipped, and a value that is missing or
  // unreadable becomes 0.
  const Case cases[] = {
      {"1.5,2\n", 1.5f, 2}, {"3 4\n", 3, 4}, {"abc\n", 0, 0}, {"  .5\n", 0.5f, 0}, {"\n", 0, 0}};
  for (const auto& k : cases) {
    TestConsole t;
    t.script.Type(k.typed);
    auto v = InputNumbers(t.con, "Getal", 2);
    // Stops the test here if the count is wrong, since the next lines index both values.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], k.a) << k.typed;
    EXPECT_EQ(v[1], k.b) << k.typed;
  }
  TestConsole t;
  t.script.Type("ja\n");
  // The third argument adds the question mark and a blank after the prompt.
  EXPECT_EQ(InputLine(t.con, "Verder", true), "ja");
  EXPECT_EQ(t.Row(1), "Verder? ja");
}

TEST(Input, TextItemsUpToTheComma) {
  TestConsole t;
  t.script.Type("  zaal.lus ,tweede\n");
  auto items = InputTexts(t.con, "", 2);
  // Blanks before an item are dropped, but the one between the name and the comma is kept.
  EXPECT_EQ(items[0], "zaal.lus ");
  EXPECT_EQ(items[1], "tweede");
}

TEST(Input, ControlKeysAreRefusedAndLongLinesScroll) {
  TestConsole t;
  t.script.Key(kEsc).Key(ExtendedKey(72)).Key("\x01").Type("é");
  t.script.Type(Repeat('z', 99) + "y");
  Locate(t.con, 10, 70);
  // While typing, the row shows the end of the line with the cursor in column 80.
  EXPECT_THROW(InputLine(t.con, "> "), ScriptExhausted);
  // The prompt takes columns 70 and 71, leaving nine cells. The cursor needs column 80, so the
  // last eight characters show: seven z and the y.
  EXPECT_EQ(t.Row(10), Repeat(' ', 69) + "> " + Repeat('z', 7) + "y");
  EXPECT_EQ(t.con.screen.column, 80);
  EXPECT_EQ(t.Row(11), "");

  TestConsole all;
  all.script.Type("é" + Repeat('z', 99) + "\n");
  Locate(all.con, 10, 70);
  EXPECT_EQ(InputLine(all.con, "> "), "é" + Repeat('z', 99));  // nothing is cut
  EXPECT_EQ(all.Row(10), Repeat(' ', 69) + "> " + Repeat('z', 8));
  EXPECT_EQ(all.Row(11), "");
  EXPECT_EQ(all.script.beeps, 0);
  EXPECT_EQ(all.con.screen.row, 11);
}

TEST(Input, LineUpToColumn80StandsWholeAndBackspaceScrollsBack) {
  // 80 characters from column 1 (the last one in column 80).
  TestConsole t;
  // With an empty prompt the line fills the row exactly, and finishing it must not spill a
  // character or a scrolled view onto row 2.
  t.script.Type(Repeat('a', 79) + "b\n");
  EXPECT_EQ(InputLine(t.con, ""), Repeat('a', 79) + "b");
  EXPECT_EQ(t.Row(1), Repeat('a', 79) + "b");
  EXPECT_EQ(t.Row(2), "");

  // While it scrolls, the cursor's cell in column 80 is blank, even over a bar.
  TestConsole bar;
  PrintText(bar.con, Repeat('#', 80));
  bar.script.Type(Repeat('a', 80));
  Locate(bar.con, 1, 1);
  EXPECT_THROW(InputLine(bar.con, ""), ScriptExhausted);
  EXPECT_EQ(bar.Row(1), Repeat('a', 79));

  // Backspace from a scrolled line brings its start back into view.
  TestConsole back;
  // The "> " is typed text here, as the prompt is empty. That makes 81 characters, so the line
  // scrolls; two backspaces leave 79, which fit in front of the cursor in column 80.
  back.script.Type("> " + Repeat('c', 77) + "dd").Key("\b").Key("\b").Type("\n");
  EXPECT_EQ(InputLine(back.con, ""), "> " + Repeat('c', 77));
  EXPECT_EQ(back.Row(1), "> " + Repeat('c', 77));
}

TEST(Input, CallersLimitIsRefusedWithTheBell) {
  TestConsole t;
  t.script.Type("abcdef\n");
  InputField field;
  field.maxLength = 4;
  EXPECT_EQ(InputLine(t.con, "? ", false, field), "abcd");
  // One beep each for the e and the f. The Return after them is still accepted.
  EXPECT_EQ(t.script.beeps, 2);
  EXPECT_EQ(t.Row(1), "? abcd");
}

TEST(Input, FieldShowsOnlyWhatIsTyped) {
  // The shown value stays while nothing is typed, and goes at the first key;
  // what stands behind the field is left alone.
  TestConsole t;
  PrintText(t.con, "a : 0.00  b : 7");
  t.script.Type("57");
  Locate(t.con, 1, 1);
  InputField field;
  field.width = 4;
  EXPECT_THROW(InputLine(t.con, "a : ", false, field), ScriptExhausted);
  // The field is columns 5 to 8, right after the prompt. The first key blanks 0.00, so 57 is
  // followed by two cleared cells and the two blanks that were already there.
  EXPECT_EQ(t.Row(1), "a : 57    b : 7");

  TestConsole empty;
  PrintText(empty.con, "a :12.50");
  empty.script.Type("\n");
  Locate(empty.con, 1, 1);
  field.width = 4;
  EXPECT_EQ(InputLine(empty.con, "a : ", false, field), "");
  // The four-character prompt overwrites the 1 in column 4. The field behind it still holds 2.50,
  // because Return alone clears nothing.
  EXPECT_EQ(empty.Row(1), "a : 2.50");
}

TEST(Input, OneNumberTakesTheDecimalComma) {
  TestConsole t;
  t.script.Type("12,5\n1,5\n");
  // With a single number asked for, the comma can't be a separator, so it is read as the decimal
  // point.
  EXPECT_EQ(InputNumber(t.con, "? "), 12.5f);
  auto two = InputNumbers(t.con, "? ", 2);  // two numbers: the comma separates them
  EXPECT_EQ(two, (std::vector<float>{1, 5}));
}

TEST(Screen, PrintInRowNeverWraps) {
  TestConsole t;
  Locate(t.con, 4, 66);
  // The text is 17 characters and would run to column 82 from column 66. It moves two to the left,
  // within the limit of 63, and ends in column 80, where the cursor stays.
  PrintInRow(t.con, "is %13332.001  m3", 63);
  EXPECT_EQ(t.Row(4), Repeat(' ', 63) + "is %13332.001  m3");
  EXPECT_EQ(t.con.screen.column, 80);
  EXPECT_EQ(t.Row(5), "");
  Locate(t.con, 25, 70);
  // Twenty characters would have to start in column 61. The limit of 65 leaves 16 cells, so four
  // characters are lost.
  PrintInRow(t.con, Repeat('x', 20), 65);  // moves left only to 65, then cut
  EXPECT_EQ(t.Row(25), Repeat(' ', 64) + Repeat('x', 16));
  EXPECT_EQ(t.Row(24), "");  // row 25 did not scroll
  Locate(t.con, 2, 10);
  PrintInRow(t.con, "kort");
  EXPECT_EQ(t.Row(2), Repeat(' ', 9) + "kort");
  EXPECT_EQ(t.con.screen.column, 14);
}

TEST(Input, InKeyNeverWaitsAndSeesOnlyKeysTypedAhead) {
  TestConsole t;
  t.script.Type("5\n");
  EXPECT_EQ(InKey(t.con), "");  // a key meant for a prompt is not eaten by polling
  t.script.keys.clear();
  // The key becomes available after two empty polls: the third call takes it, and the fourth finds
  // nothing again.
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
  // A name taken in any form is passed over: a link that points nowhere, a folder.
  std::filesystem::create_symlink("nergens.txt", "scherm01.txt");
  // Names are compared without regard to letter case, so this folder takes number 02 and the first
  // save goes to 03.
  std::filesystem::create_directory("SCHERM02.TXT");
  {
    TestConsole t;
    PrintText(t.con, "▒ hallo");
    t.script.Key(ExtendedKey(134)).Key("\x10").Key("k");
    EXPECT_EQ(WaitForKey(t.con), "k");
    EXPECT_EQ(t.script.beeps, 2);
  }
  std::ifstream f(folder / "scherm03.txt");
  std::string first;
  std::getline(f, first);
  // The cell holds a code page 437 byte; the match with this literal shows that the file is
  // written as UTF-8.
  EXPECT_EQ(first, "▒ hallo");
  EXPECT_TRUE(std::filesystem::exists(folder / "scherm04.txt"));
  // Had the save opened the link's name, the file would have been created at its target.
  EXPECT_FALSE(std::filesystem::exists(folder / "nergens.txt"));
}

// A scripted backend that keeps row 24 as it stood at each pause.
class NoticeRecorder : public ScriptBackend {
 public:
  std::vector<std::string> row24AtDelay;
  // The notice is gone again when the key wait returns, so it can only be seen during the pause.
  // The row is copied first, then the base class does its own delay, whose clock the test reads.
  void Delay(Console& c, double seconds) override {
    row24AtDelay.push_back(Trimmed(RowText(c.screen, 24)));
    ScriptBackend::Delay(c, seconds);
  }
};

TEST(Input, PrintScreenWithEveryNumberTakenSaysSoAndPutsRow24Back) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  auto dir = fs::temp_directory_path() / ("scherm_vol_" + std::to_string(getpid()));
  fs::create_directories(dir);
  auto old = fs::current_path();
  fs::current_path(dir);
  for (int n = 1; n <= 99; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "scherm%02d.txt", n);
    std::ofstream(name) << "oud";
  }
  // The console owns the backend through the unique_ptr. This plain pointer is only for scripting
  // and reading it, must not be deleted, and is valid as long as c lives.
  auto* recorder = new NoticeRecorder();
  Console c{std::unique_ptr<Backend>(recorder)};
  Locate(c, 24, 1);
  PrintText(c, "regel 24 van het programma");
  // A position away from row 24, to show that the notice puts the cursor back as well as the row.
  Locate(c, 10, 5);
  recorder->Key(ExtendedKey(134)).Key("k");
  EXPECT_EQ(WaitForKey(c), "k");
  fs::current_path(old);
  EXPECT_EQ(recorder->beeps, 0);
  EXPECT_EQ(recorder->row24AtDelay,
            std::vector<std::string>{
                "Scherm niet bewaard: geen nummer vrij; ruim scherm01.txt t/m scherm99.txt op."});
  EXPECT_GT(recorder->clock, 0);
  EXPECT_EQ(Trimmed(RowText(c.screen, 24)), "regel 24 van het programma");
  EXPECT_EQ(c.screen.row, 10);
  EXPECT_EQ(c.screen.column, 5);
  std::ifstream f(dir / "scherm01.txt");
  std::string first;
  std::getline(f, first);
  EXPECT_EQ(first, "oud");
  // The numbering stops at 99 and does not go on to three digits.
  EXPECT_FALSE(fs::exists(dir / "scherm100.txt"));

  // A free number whose file cannot be made is no save either: the working
  // folder has gone (which stops root too).
  fs::create_directories(dir / "weg");
  fs::current_path(dir / "weg");
  // The process still stands in the removed folder. The name scherm01.txt is free there, but
  // creating the file fails, which leads to the second notice.
  fs::remove(dir / "weg");
  recorder->Key("\x10").Key("k");
  EXPECT_EQ(WaitForKey(c), "k");
  fs::current_path(old);
  EXPECT_EQ(recorder->beeps, 0);
  ASSERT_EQ(recorder->row24AtDelay.size(), 2u);
  EXPECT_EQ(recorder->row24AtDelay[1], "Scherm niet bewaard: scherm01.txt kan niet worden geschreven.");
  EXPECT_EQ(Trimmed(RowText(c.screen, 24)), "regel 24 van het programma");
  fs::remove_all(dir);
}

TEST(Cp437, RoundTripOfEveryByte) {
  // Byte 0 is left out. The counter is an int because an 8-bit one would wrap to 0 and never reach
  // 256.
  for (int b = 1; b < 256; ++b) {
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  // Code page 437 has no euro sign, and a character without a place in it becomes a question mark.
  EXPECT_EQ(ToCp437("€"), "?");
  EXPECT_EQ(CharCount("▒µ²a"), 4u);
}
