// SPDX-License-Identifier: GPL-3.0-or-later
// What the engine reports, as the commands show it: the FOUT questions, the
// map rows a pass hands back, the keys that stop it, the messages of a faulty
// loop file, translation table or measuring field; and the command words.
#include "lusveld/commands/enginescreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands_test_fixture.h"
#include "console/screen/screen.h"
#include "fieldengine/field.h"
#include "fieldengine/grid.h"
#include "lusveld/commands/lusveld.h"
#include "support/script.h"

namespace {

using lusveld::Command;
using lusveld::LoopFault;
using lusveld::Outcome;
using lvtest::DesignTest;

// The same line covers a missing file, an empty one, a word where a number belongs and a loop that
// never closes, so a test that expects it shows that the file was refused, not why.
const char* const kReadFault =
    "FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !";
const char* const kTableFault =
    "FOUT in LUSVELD.SYS; is eind 999 999 ? Kontroleer met (pnt). NU default tabel.";
const char* const kNoHeight = "Meetveld heeft geen hoogte: voeg stoelvakken of punten toe in LUSVELD.LUS.";
const char* const kNoLoop = "Geen lus ingelezen: maak of laad eerst een lus (new of load).";

using EngineScreenTest = DesignTest;

TEST_F(EngineScreenTest, EachFaultIsAskedAtTheCursorAndOnlyQAbandons) {
  // One fault, one question. Where a message offers two explanations, as 860 does, the program
  // cannot tell them apart and leaves the choice to the user.
  struct Case {
    LoopFault fault;
    const char* line;
  } cases[] = {
      {LoopFault::unclosed, "FOUT 633  in LUSVELD.LUS type q na ?"},
      {LoopFault::firstCorner, "FOUT 632  in LUSVELD.LUS type q na ?"},
      {LoopFault::endRowInside, "FOUT 632a in LUSVELD.LUS type q na ?"},
      {LoopFault::pastTable, "FOUT 860 in LUSVELD.LUS te veel hoekpunten of 999 999 ontbreekt. type q na ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The answer is compared exactly: an empty line, a capital Q and any other letter all mean go
    // on.
    for (const char* answer : {"q", "", "Q", "j"}) {
      // The question is written where the cursor stands, so without a clear screen the second
      // answer's question would not be on rows 1 and 2.
      con::ClearScreen(console);
      script.Type(std::string(answer) + "\n");
      EXPECT_EQ(lusveld::AskLoopFault(*lv, c.fault), std::string(answer) == "q") << answer;
      EXPECT_EQ(Row(1), c.line);
      // Row drops trailing blanks, so the prompt "? " with nothing typed behind it reads back as a
      // bare "?".
      EXPECT_EQ(Row(2), *answer ? "? " + std::string(answer) : std::string("?"));
    }
  }
}

TEST_F(EngineScreenTest, AWalkOfAnUnclosedPolygonAsks633Then632a) {
  // 0,0 / 0,12 / 5,12 / 5,0 and the end row: the first corner never returns.
  const lusveld::Point corners[] = {{0, 0}, {0, 12}, {5, 12}, {5, 0}, {999, 999}};
  // The rows of the loop count from 1: corners[0] goes to rows[1] and the end row 999,999 to
  // rows[5].
  for (int k = 0; k < 5; ++k) lv->loop.rows[k + 1] = corners[k];
  script.Type("q\nq\n");  // "q" to 633 is ignored, to 632a it abandons
  EXPECT_TRUE(lusveld::LoopFieldAt(*lv, 2.5f, 6, 1.2f, 1, lusveld::FaultQuestion(*lv)).abandoned);
  EXPECT_EQ(Row(1), "FOUT 633  in LUSVELD.LUS type q na ?");
  EXPECT_EQ(Row(2), "? q");
  EXPECT_EQ(Row(3), "FOUT 632a in LUSVELD.LUS type q na ?");
  EXPECT_EQ(Row(4), "? q");
  // Both answers were used up, so the walk asked exactly these two questions.
  EXPECT_TRUE(script.keys.empty());
}

TEST_F(EngineScreenTest, APassOnTheScreenDrawsEveryRowAndStopsAtEscOrCtrlC) {
  ReadLoop();
  lusveld::ClearResults(*lv, lusveld::ClearFields::clear);
  // The pass covers 320 points, 20 rows of 16. Y falls by 0.6 m a row, from 11.70 on screen row 1
  // to 11.7 - 19 * 0.6 = 0.30 on row 20.
  ASSERT_EQ(lusveld::GridPass(*lv, 1, lusveld::ScreenHooks(*lv)), Outcome::done);
  // 16 characters a row, the row's Y in columns 72 to 79; about 113 mA/m
  // near the centre is a 6.
  EXPECT_EQ(FullRow(1).substr(71, 8), " 11.70 m");
  EXPECT_EQ(FullRow(20).substr(71, 8), "  0.30 m");
  // Index 7 is the eighth point of the tenth row: x = 0.15 + 7 * 0.3 = 2.25 and y = 11.7 - 9 * 0.6
  // = 6.3, close to the centre at 2.5, 6.
  EXPECT_EQ(Row(10)[7], '6');
  EXPECT_EQ(Row(10).substr(16, 55), std::string(55, ' '));

  for (const std::string& key : {std::string(con::kEsc), std::string("\x03")}) {
    SCOPED_TRACE(key == con::kEsc ? "Esc" : "Ctrl-C");
    lusveld::ClearResults(*lv, lusveld::ClearFields::clear);
    const int pollsBefore = script.polls;
    script.KeyAtPoll(key, 5);
    EXPECT_EQ(lusveld::GridPass(*lv, 1, lusveld::ScreenHooks(*lv)), Outcome::interrupted);
    // The keyboard is polled once for each point. Five polls find nothing and the sixth finds the
    // key, before its point is counted, so pointCount stays at 5.
    EXPECT_EQ(script.polls - pollsBefore, 6);
    EXPECT_EQ(lv->results.pointCount, 5);
  }
  // Any other key is no stop.
  lusveld::ClearResults(*lv, lusveld::ClearFields::clear);
  script.KeyAtPoll("x", 5);
  EXPECT_EQ(lusveld::GridPass(*lv, 1, lusveld::ScreenHooks(*lv)), Outcome::done);
}

TEST_F(EngineScreenTest, MapRowLayout) {
  const std::vector<std::uint8_t> chars(16, '5');
  lusveld::DrawMapRow(*lv, 1, chars, 11.7f);
  // FullRow keeps all 80 columns: 16 characters, 55 blanks and the 9 of " 11.70 m ".
  EXPECT_EQ(FullRow(1), std::string(16, '5') + std::string(55, ' ') + " 11.70 m ");
  // Then one blank at the start of the next row, the cursor behind it.
  EXPECT_EQ(console.screen.row, 2);
  EXPECT_EQ(console.screen.column, 2);

  // Character 219 is the full block of code page 437, which the screen gives back as a UTF-8
  // character of three bytes. Cutting the row with substr would count bytes, not columns, so the
  // whole row is compared.
  const std::vector<std::uint8_t> wide(70, 219);
  lusveld::DrawMapRow(*lv, 20, wide, -3.456f);
  std::string blocks;
  for (int k = 0; k < 70; ++k) blocks += "█";
  EXPECT_EQ(FullRow(20), blocks + "  -3.46 m ");
  // Too wide for its field: "%" and the value, still on the row.
  lusveld::DrawMapRow(*lv, 5, chars, 2500);
  // With two decimals 2500 takes seven characters, one more than the field of six that holds "
  // 11.70".
  EXPECT_EQ(FullRow(5).substr(71), "%2500  m ");
  // Up to row 23 the next row gets its blank; after row 24 the cursor stays
  // at the start of row 25.
  lusveld::DrawMapRow(*lv, 23, chars, 1);
  EXPECT_EQ(console.screen.row, 24);
  EXPECT_EQ(console.screen.column, 2);
  lusveld::DrawMapRow(*lv, 24, chars, 1);
  EXPECT_EQ(console.screen.row, 25);
  EXPECT_EQ(console.screen.column, 1);
}

TEST_F(EngineScreenTest, ATableWithoutTheBandSaysSoOnRow20) {
  // A table with nothing but its end row is well formed, so loading it raises no fault. The gap
  // shows only when a value is looked up.
  WriteFile("LUSVELD.sys", "999 999\n");
  lv->translation = {};
  lusveld::LoadTranslationTable(*lv, "LUSVELD.sys");
  EXPECT_EQ(Row(24), "");
  // The lookup still returns a character, a blank, so a map row keeps its width while the message
  // goes to row 20.
  EXPECT_EQ(lusveld::MapCharacter(*lv, -5), ' ');
  EXPECT_EQ(FullRow(20),
            std::string("Data fout 999 ? achter in LUSVELD.SYS: niets gevonden.↓") + std::string(25, ' '));
}

TEST_F(EngineScreenTest, AFaultyTranslationTableIsSaidOnRow24) {
  // The first text ends in a single 999 where the end row needs two; the second has code 300,
  // which does not fit in one byte.
  for (const char* text : {"219 200\n88 100\n999\n", "219 200\n300 100\n46 0\n999 999\n"}) {
    SCOPED_TRACE(text);
    con::ClearScreen(console);
    WriteFile("LUSVELD.sys", text);
    lusveld::LoadTranslationTable(*lv, "LUSVELD.sys");
    EXPECT_EQ(Row(24), kTableFault);
    EXPECT_EQ(lv->translation.code[1], 219);  // the built-in table
    // Neither file has as many as 16 rows, so this value cannot have come from them.
    EXPECT_EQ(lv->translation.value[16], 2.5f);
  }
  con::ClearScreen(console);
  lusveld::LoadTranslationTable(*lv, "missing.sys");
  EXPECT_EQ(Row(24), kTableFault);
}

TEST_F(EngineScreenTest, AFaultyOrMissingLoopFileIsSaidOnRow24) {
  WriteFile("lusveld.lus", lvtest::kRectangle);
  ASSERT_TRUE(lusveld::ReadLoopFileOnScreen(*lv));
  EXPECT_EQ(Row(24), "");
  // In turn: a loop whose first corner does not return before the end row, letters in place of a
  // y, and an empty file.
  for (const char* text : {"0,0\n0,5\n5,5\n5,0\n999,999\n", "0,0\n0,abc\n5,5\n5,0\n0,0\n999,999\n", ""}) {
    SCOPED_TRACE(text);
    con::ClearScreen(console);
    WriteFile("lusveld.lus", text);
    EXPECT_FALSE(lusveld::ReadLoopFileOnScreen(*lv));
    EXPECT_EQ(Row(24), kReadFault);
    EXPECT_EQ(lv->design.loopChecksum, 95);  // the rectangle stays
  }
  con::ClearScreen(console);
  EXPECT_FALSE(lusveld::ReadLoopFileOnScreen(*lv, "missing.lus"));
  EXPECT_EQ(Row(24), kReadFault);
}

// A seat area whose corners run counter-clockwise seats the points outside
// it; after the file is read row 24 names it, and the cursor stays.
TEST_F(EngineScreenTest, ACounterClockwiseSeatAreaIsNamedOnRow24) {
  const std::string loop = "0,0\n0,20\n12,20\n12,0\n0,0\n";
  // With y pointing up, the first area goes up, right, down and back, which is clockwise; the
  // second starts to the right and then goes up.
  const std::string clockwise = "1,1\n1,17\n5,17\n5,1\n1,1\n", counter = "7,1\n11,1\n11,17\n7,17\n7,1\n";
  struct Case {
    std::string seats;
    const char* row24;
  } cases[] = {
      {clockwise + "7,1\n7,17\n11,17\n11,1\n7,1\n", ""},
      {clockwise + counter, "Stoelvak 2 loopt tegen de klok in: LUSVELD telt de punten erbuiten."},
      {counter + clockwise + counter,
       "Stoelvakken 1 en 3 lopen tegen de klok in: LUSVELD telt de punten erbuiten."},
  };
  // The areas are numbered in file order, the loop itself not counted, and the sentence turns
  // plural from two wrong ones on: 1 and 3 when the clockwise area stands between them.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row24);
    con::ClearScreen(console);
    con::Locate(console, 8, 1);
    WriteFile("lusveld.lus", loop + k.seats + "999,999\n");
    ASSERT_TRUE(lusveld::ReadLoopFileOnScreen(*lv));
    EXPECT_EQ(Row(24), k.row24);
    EXPECT_EQ(console.screen.row, 8);
    EXPECT_EQ(console.screen.column, 1);
  }
}

TEST_F(EngineScreenTest, ARefusedGridIsSaidOnRow24AndTheCursorStays) {
  con::Locate(console, 8, 1);
  lusveld::ShowGridDerivation(*lv, lusveld::DeriveGrid(*lv));  // nothing read yet
  EXPECT_EQ(Row(24), kNoLoop);
  EXPECT_EQ(console.screen.row, 8);
  EXPECT_EQ(console.screen.column, 1);

  con::ClearScreen(console);
  con::Locate(console, 8, 1);
  // The second polygon runs from 0,5 to 10,5 and back. It closes, so the file is read, but its
  // lowest and highest y are both 5 and no grid rows fit between them.
  WriteFile("lusveld.lus", "0,0\n0,20\n10,20\n10,0\n0,0\n0,5\n10,5\n0,5\n999,999\n");
  ASSERT_TRUE(lusveld::ReadLoopFileOnScreen(*lv));
  EXPECT_EQ(Row(24), kNoHeight);
  EXPECT_EQ(Row(8), "");
  EXPECT_EQ(console.screen.row, 8);
  EXPECT_EQ(console.screen.column, 1);
}

TEST_F(EngineScreenTest, RowsAfterTheLoopWithoutAnEndRowAreSaidAtTheCursor) {
  lusveld::GridDerivation found;
  found.endRowMissing = true;
  con::Locate(console, 8, 1);
  lusveld::ShowGridDerivation(*lv, found);
  EXPECT_EQ(Row(8), "te veel x y coordinaten of EIND 999 999 ontbreekt .");
  // This message ends its line and moves the cursor down, unlike the refusals on row 24, which put
  // it back.
  EXPECT_EQ(console.screen.row, 9);
  EXPECT_EQ(Row(24), "");
}

TEST(CommandWords, EachWordIsOneCommandAndOnlyJoinAndTheRestKeepTheFields) {
  struct Case {
    const char* word;
    Command command;
    bool keepsFields;
  } cases[] = {
      {"join", Command::join, true}, {"load", Command::load, false},  {"rot", Command::rot, false},
      {"h", Command::h, false},      {"ted", Command::ted, false},    {"shell", Command::shell, false},
      {"max", Command::max, true},   {"mam", Command::mam, true},     {"new", Command::newLoop, true},
      {"pnt", Command::pnt, true},   {"abs", Command::abs, true},     {"nor", Command::nor, true},
      {"save", Command::save, true}, {"stop", Command::stop, true},   {"beep", Command::beep, true},
      {"", Command::none, true},     {"1.5", Command::current, true}, {"Load", Command::current, true},
  };
  // Words are matched whole and with their case. What matches none, "Load" as much as "1.5", is
  // taken as a current, and an empty line is no command.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(lusveld::CommandOf(c.word), c.command);
    EXPECT_EQ(lusveld::FieldsClearedBy(c.command) == lusveld::ClearFields::keep, c.keepsFields);
  }
}

TEST_F(EngineScreenTest, AFreshDesignIsReadAsLoadReadsIt) {
  // A different command and current are set first, so that the values checked below can only come
  // from StartDesign.
  lusveld::SetCommand(*lv, "new");
  lv->design.current = 3;
  lusveld::StartDesign(*lv);
  EXPECT_EQ(lv->commandWord, "load");
  EXPECT_EQ(lv->command, Command::load);
  EXPECT_EQ(lv->design.current, 1);
}

}  // namespace
