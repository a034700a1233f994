// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the title screen and help, the rectangle generator and the new
// command in both its branches.
#include "lusveld/commands/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands_test_fixture.h"
#include "lusveld/commands/computation.h"
#include "lusveld/commands/logfile.h"
#include "lusveld/commands/title.h"
#include "support/script.h"

namespace {

using lusveld::Outcome;
using lvtest::DesignTest;
using lvtest::kPromptRow;

// The tests index these twelve rows with k from 0 to 11, so a row added or dropped here changes
// their loops too. The comparison takes a prefix of the full row as long as the entry, in bytes on
// both sides, so the two-byte è does no harm and blanks behind the text are not checked.
const std::vector<std::string> kHelpRows = {
    std::string(79, ' '),
    "Vul bij 'ampère' een stroom in (neg.stroom geeft veldsterkte buiten de lus).",
    "Kies eerst 1.00 amp, bij een herhaling een andere stroom die maximum (max)",
    "percentage veldsterktes van 71..141 mA/m geeft. OF: een van de functies:",
    "Functie: mam  = automatisch stroom gem. 100 mA/m bepalen. OOK PROBEREN:",
    "Functie: max  = automatisch stroom tbv max % ok bepalen.(Traag bij XT,AT).",
    "Functie: beep = gereed bel bij trage XT en AT computers, aan of uit.",
    "     stop (stop is incl. save) bij juiste stroom voor versterkerberekening.",
    "     De resultaten per coordinaaat (bij 1 ampère)  zie LUSVELD.LOG.",
    "     Getallen (stroom enz.) met decimale punt (. rechts onder de L).",
    "     <Esc> =  onderbreken. Meet schaal in LUSVELD.SYS, met functie pnt.",
    "     <PrintScreen> = om een goede tekening berekening te printen.",
};

// Stands on row 24 below the prompt; the new command gives the same text when it finds no loop
// file to go on with.
const char* const kLoopFault =
    "FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !";
const char* const kTableFault =
    "FOUT in LUSVELD.SYS; is eind 999 999 ? Kontroleer met (pnt). NU default tabel.";

// Rows 1 to 10 of the generator's screen. They are compared after trailing blanks are stripped, so
// an empty string stands for a blank row. The two questions follow on rows 11 and 12.
const std::vector<std::string> kGeneratorRows = {
    "    LUSVELD.EXE",
    "▒▒▒ Berekening van veldsterkte en stroomsterkte in een rechthoekige ring-   ▒▒▒",
    "▒W▒ leiding. Documentatie zie LUSVELD.DOC.                         Lussuite ▒▒▒",
    "▒B▒ In dit gedeelte wordt met de breedte en lengte van de rechthoekige      ▒▒▒",
    "▒R▒ ringleiding automatisch het lusfile LUSVELD.LUS gemaakt, met de vorige  ▒▒▒",
    "▒K▒ lusfile in LUSRESRV.LUS.   Stoelenrijen definieren met de functie ted.  ▒▒▒",
    "▒▒▒ Omtrek en stroom in verstk gebruiken.                     Stop=<stop>   ▒▒▒",
    "",
    "Als u geen rechthoekige ringleiding wilt vul dan 0 in bij breedte en lengte.",
    "",
};
const std::string kWidthPrompt = "      Ringleiding breedte (naar rechts langs hor X as) in meters :";
const std::string kLengthPrompt = "      Ringleiding lengte  (naar boven langs vert Y as) in meters :";

using StartupTest = DesignTest;

TEST_F(StartupTest, TitleScreenRowsAreExactAndTheCursorWaitsBelowThem) {
  lusveld::ShowTitleScreen(*lv);
  ExpectTitleScreen();
  // Counts characters, not bytes: a shading block takes three bytes in UTF-8, so size() would give
  // far more than 79.
  for (int r = 2; r <= 7; ++r) EXPECT_EQ(lvtest::CharCount(Row(r)), 79u) << "row " << r;
  EXPECT_EQ(console.screen.row, 8);
  EXPECT_EQ(console.screen.column, 1);
}

TEST_F(StartupTest, WithoutALoopFileTheMessageAndThePromptButNoHelp) {
  // No keys are scripted, so the program runs up to its first wait for input and leaves by this
  // exception. The screen then still stands as the user would see it at the prompt.
  EXPECT_THROW(lusveld::StartProgram(*lv), con::ScriptExhausted);
  ExpectTitleScreen();
  for (int r = 8; r <= 22; ++r) EXPECT_EQ(Row(r), "") << "row " << r;
  EXPECT_EQ(Row(23), kPromptRow);
  EXPECT_EQ(Row(24), kLoopFault);
}

TEST_F(StartupTest, WithALoopFileTheHelpBelowTheTitle) {
  WriteFile("lusveld.lus", lvtest::kRectangle);
  EXPECT_THROW(lusveld::StartProgram(*lv), con::ScriptExhausted);
  ExpectTitleScreen();
  // FullRow keeps trailing blanks. The first help row is 79 blanks, which Row would strip to
  // nothing, and the comparison would fail.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(FullRow(8 + k).substr(0, kHelpRows[k].size()), kHelpRows[k]);
  EXPECT_EQ(Row(23), kPromptRow);
  EXPECT_EQ(Row(24), kTableFault);  // no LUSVELD.sys in the folder
  EXPECT_FALSE(lusveld::IsValid(lv->results.state));
}

// A measuring field of no height: its message stands on row 24 without a
// line end, so the screen does not scroll under the title, the help and the prompt.
TEST_F(StartupTest, FieldOfNoHeightIsSaidOnRow24AndTheScreenStaysInPlace) {
  // With a good table in the folder the table fault cannot take row 24, where the field message is
  // expected.
  WriteFile("LUSVELD.sys", "53,100\r\n52,80\r\n999,999\r\n");
  // Two ways to get no height: a loop whose corners all lie on y = 0, and a proper 10 m by 10 m
  // loop whose seat area is the single point 5,5 given twice.
  for (const char* loop : {"0,0\r\n10,0\r\n20,0\r\n0,0\r\n999,999\r\n",
                           "0,0\r\n0,10\r\n10,10\r\n10,0\r\n0,0\r\n5,5\r\n5,5\r\n999,999\r\n"}) {
    SCOPED_TRACE(loop);
    WriteFile("lusveld.lus", loop);
    script.keys.clear();
    // A fresh instance per loop file, so that nothing read in the previous round carries over.
    lusveld::Lusveld next(console);
    EXPECT_THROW(lusveld::StartProgram(next), con::ScriptExhausted);
    ExpectTitleScreen();
    for (int k = 0; k < 12; ++k)
      EXPECT_EQ(FullRow(8 + k).substr(0, kHelpRows[k].size()), kHelpRows[k]) << "row " << 8 + k;
    EXPECT_EQ(Row(23), kPromptRow);
    EXPECT_EQ(Row(24), "Meetveld heeft geen hoogte: voeg stoelvakken of punten toe in LUSVELD.LUS.");
  }
}

TEST_F(StartupTest, MatchingLogGivesTheExistingTableAboveTheHelp) {
  // A log of this loop (checksum 95), as stop writes it.
  WriteFile("lusveld.lus", lvtest::kRectangle);
  // Writes the same rectangle again, then reads it and sets up its table, which the computation
  // below needs.
  ReadLoop();
  lv->design.current = 1;
  lv->commandGiven = false;
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  // Changed after the computation and just before the log is written. The second instance shares
  // only the console and the folder, so 1.25 A and 20 mA/m can reach it through the log alone.
  lv->design.current = 1.25f;
  lv->design.counterField = 20;
  lusveld::WriteLog(*lv);
  WriteFile("LUSVELD.sys", "53,100\r\n52,80\r\n999,999\r\n");

  lusveld::Lusveld next(console);
  EXPECT_THROW(lusveld::StartProgram(next), con::ScriptExhausted);
  ExpectTitleScreen();
  EXPECT_EQ(Row(8), "Bestaande logtabel.");
  // The message on row 8 pushes the help down one row, to rows 9 to 20.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(FullRow(9 + k).substr(0, kHelpRows[k].size()), kHelpRows[k]);
  EXPECT_EQ(Row(24), "");
  EXPECT_TRUE(lusveld::IsValid(next.results.state));
  EXPECT_FLOAT_EQ(next.design.current, 1.25f);
  EXPECT_FLOAT_EQ(next.design.counterField, 20);
  // Twice 5 m plus 12 m.
  EXPECT_FLOAT_EQ(next.design.perimeter, 34);
}

TEST_F(StartupTest, StopRightAfterStartWithAMatchingLogWritesItAgain) {
  ReadLoop();
  lv->commandGiven = false;
  ASSERT_EQ(lusveld::RunFieldComputation(*lv), Outcome::done);
  lusveld::WriteLog(*lv);
  // The same log with bare line feeds: only a new write brings back CR LF.
  std::string bare = Slurp("lusveld.log");
  // Erases one carriage return per turn until find reports none left.
  for (std::size_t at; (at = bare.find('\r')) != std::string::npos;) bare.erase(at, 1);
  WriteFile("lusveld.log", bare);

  lusveld::Lusveld next(console);
  script.Type("stop\n");
  // Leaving by stop is a ProgramExit, distinct from ScriptExhausted, so the test also proves that
  // the typed word was carried out and the program did not ask for more.
  EXPECT_THROW(lusveld::StartProgram(next), con::ProgramExit);
  EXPECT_EQ(Row(8), "Bestaande logtabel.");
  // Thirteen bytes: eleven of text and the CR LF. Had the bare log been left alone, the twelfth
  // byte would be a line feed and the comparison would fail.
  EXPECT_EQ(Slurp("lusveld.log").substr(0, 13), "95,1,34,1.2\r\n");
}

// One dialogue with the generator and what it must leave behind. The loop and log go together:
// both are given when a rectangle is written, both are nullptr when it is refused.
struct GeneratorCase {
  const char* name;
  const char* typed;
  float width;  // returned
  bool lengthAsked;
  bool swapped;
  const char* loop;  // nullptr: nothing written
  const char* log;
};

class GeneratorTest : public DesignTest, public ::testing::WithParamInterface<GeneratorCase> {};

TEST_P(GeneratorTest, WritesTheRectangleAndItsShortLogOrNothing) {
  const GeneratorCase& k = GetParam();
  // Recognisable old contents: a refused rectangle must leave both files as they are, an accepted
  // one must move the old loop text into backup.lus.
  WriteFile("lusveld.lus", "oud\r\n");
  WriteFile("lusveld.log", "oude log\r\n");
  script.Type(k.typed);
  EXPECT_FLOAT_EQ(lusveld::GenerateRectangle(*lv), k.width);
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(Row(r), kGeneratorRows[r - 1]) << "row " << r;
  // Compared as a prefix, since the typed answer may stand behind the question.
  EXPECT_EQ(Row(11).substr(0, kWidthPrompt.size()), kWidthPrompt);
  if (k.lengthAsked) {
    EXPECT_EQ(Row(12).substr(0, kLengthPrompt.size()), kLengthPrompt);
  } else {
    EXPECT_EQ(Row(12), "");
  }
  EXPECT_EQ(Row(13), k.swapped ? "      lengte en breedte nu omgewisseld" : "");
  // Refused input ends here, after showing that neither file changed and that no backup was made.
  if (k.loop == nullptr) {
    EXPECT_EQ(Slurp("lusveld.lus"), "oud\r\n");
    EXPECT_EQ(Slurp("lusveld.log"), "oude log\r\n");
    EXPECT_FALSE(Exists("backup.lus"));
    return;
  }
  EXPECT_EQ(Slurp("lusveld.lus"), k.loop);
  EXPECT_EQ(Slurp("lusveld.log"), k.log);
  EXPECT_EQ(Slurp("backup.lus"), "oud\r\n");
}

// The shorter side becomes the width: 8 by 5 is written as 5 by 8 and returns 5, while 7 by 7 is
// not reported as swapped. The third log figure is the perimeter, for example 2 x (2.5 + 10.25) =
// 25.5. A width of 0, text, 999 or a negative number ends the dialogue before the length; a
// refused length still returns the width. RunNewCommand depends on that difference: 0 leads to the
// example, another refused width to the loop file on disk.
INSTANTIATE_TEST_SUITE_P(
    Sides, GeneratorTest,
    ::testing::Values(GeneratorCase{"FiveByTwelve", "5\n12\n", 5, true, false,
                                    "0,0\r\n0,12\r\n5,12\r\n5,0\r\n0,0\r\n999,999\r\n", "999,1,34,1.2\r\n"},
                      GeneratorCase{"EightByFiveSwapped", "8\n5\n", 5, true, true,
                                    "0,0\r\n0,8\r\n5,8\r\n5,0\r\n0,0\r\n999,999\r\n", "999,1,26,1.2\r\n"},
                      GeneratorCase{"Square", "7\n7\n", 7, true, false,
                                    "0,0\r\n0,7\r\n7,7\r\n7,0\r\n0,0\r\n999,999\r\n", "999,1,28,1.2\r\n"},
                      GeneratorCase{"Fraction", "2.5\n10.25\n", 2.5f, true, false,
                                    "0,0\r\n0,10.25\r\n2.5,10.25\r\n2.5,0\r\n0,0\r\n999,999\r\n",
                                    "999,1,25.5,1.2\r\n"},
                      GeneratorCase{"WidthZero", "0\n", 0, false, false, nullptr, nullptr},
                      GeneratorCase{"WidthText", "breed\n", 0, false, false, nullptr, nullptr},
                      GeneratorCase{"LengthZero", "6\n0\n", 6, true, false, nullptr, nullptr},
                      GeneratorCase{"Width999", "999\n", 999, false, false, nullptr, nullptr},
                      GeneratorCase{"WidthNegative", "-3\n", -3, false, false, nullptr, nullptr},
                      GeneratorCase{"Length999", "6\n999\n", 6, true, false, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts from a design with settings unlike the initial ones, so that a reset by the new command
// can be seen.
class NewCommandTest : public DesignTest {
 protected:
  void SetUp() override {
    // Must come first: the base initialises the design and would wipe the values set below.
    DesignTest::SetUp();
    lv->design.counterField = 40;
    lv->design.beepOn = true;
    lv->design.loopFileName = "zaal.lus";
  }
  // Reset by new whatever the branch.
  void ExpectFreshDesign() {
    EXPECT_FLOAT_EQ(lv->design.counterField, 0);
    EXPECT_FALSE(lv->design.beepOn);
    EXPECT_EQ(lv->design.loopFileName, "");
    // The word left behind for the command loop. The rectangle test still finds "load" on row 23,
    // so the computation's status line is drawn before the word becomes max.
    EXPECT_EQ(lv->commandWord, "max");
    EXPECT_TRUE(lv->commandGiven);
    EXPECT_TRUE(lusveld::IsValid(lv->results.state));
  }
};

TEST_F(NewCommandTest, RectangleBranchAsksTheHeightAndComputesAtOneAmpere) {
  // Width and length, then two empty answers for the height dialogue.
  script.Type("5\n12\n\n\n");
  ASSERT_EQ(lusveld::RunNewCommand(*lv), Outcome::done);
  ExpectFreshDesign();
  EXPECT_FLOAT_EQ(lv->design.current, 1);
  EXPECT_FLOAT_EQ(backend->clock, 5);  // the pause of the height dialogue
  // The same line as a typed current of 1 A gives on this rectangle: 296 of the 320 grid points
  // are good, 92.5 %, which the mask prints as 93.
  EXPECT_EQ(Row(21), "I=  1.00 A =>gemidd 107 mA/m en Ok= 93% X=   0.00 m tot   5.00 m per 0.30 m");
  EXPECT_EQ(Row(23), "load");  // the initialised command word, no file name
}

TEST_F(NewCommandTest, ExampleBranchCopiesTheExampleDeletesTheLogAndRunsTheEditor) {
  // Our own edit batch: it notes the argument it was given.
  WriteFile("lusedit.bat", "#!/bin/sh\necho \"$1\" > edited.txt\n");
  ::chmod("lusedit.bat", 0755);
  // A 10 m by 20 m loop, perimeter 60 m, with a seat area from 1,1 to 9,19; the checks on
  // seatsPresent and perimeter below show that it was read after the copy.
  const char* example =
      "0,0\r\n0,20\r\n10,20\r\n10,0\r\n0,0\r\n1,1\r\n1,19\r\n9,19\r\n9,1\r\n1,1\r\n999,999\r\n";
  WriteFile("VOORBxy.doc", example);
  // Belongs to the former loop, so it must be gone once the example has taken its place.
  WriteFile("lusveld.log", "95,1,34,1.2\r\n");
  // A width of 0 skips the length question; the empty lines go to the height dialogue.
  script.Type("0\n\n\n");
  ASSERT_EQ(lusveld::RunNewCommand(*lv), Outcome::done);
  ExpectFreshDesign();
  EXPECT_EQ(Slurp("lusveld.lus"), example);
  EXPECT_FALSE(Exists("lusveld.log"));
  EXPECT_EQ(Slurp("edited.txt"), "lusveld.lus\n");
  EXPECT_TRUE(lv->results.seatsPresent);
  EXPECT_FLOAT_EQ(lv->design.perimeter, 60);
}

// A letter for the width reads as 0 and takes the example branch: the
// user's loop is kept as backup.lus before the example goes over it.
TEST_F(NewCommandTest, EveryBranchKeepsTheWorkingFileAsBackupFirst) {
  // An editor that does nothing, so a changed loop file can only come from the command itself.
  WriteFile("lusedit.bat", "#!/bin/sh\n");
  ::chmod("lusedit.bat", 0755);
  const char* own = "0,0\r\n0,10\r\n10,10\r\n10,0\r\n0,0\r\n999,999\r\n";
  WriteFile("VOORBxy.doc", lvtest::kRectangle);
  // Text and 0 both lead to the example, 5 by 12 to the generator.
  for (const char* typed : {"breed\n\n\n", "0\n\n\n", "5\n12\n\n\n"}) {
    SCOPED_TRACE(typed);
    WriteFile("lusveld.lus", own);
    // Otherwise the backup of the previous round, with the same contents, would satisfy the check.
    std::filesystem::remove("backup.lus");
    script.keys.clear();
    script.Type(typed);
    ASSERT_EQ(lusveld::RunNewCommand(*lv), Outcome::done);
    EXPECT_EQ(Slurp("backup.lus"), own);
    EXPECT_NE(Slurp("lusveld.lus"), own);
  }
}

TEST_F(NewCommandTest, RefusedLengthGoesOnWithTheLoopFileOnDisk) {
  WriteFile("lusveld.lus", "0,0\r\n0,10\r\n10,10\r\n10,0\r\n0,0\r\n999,999\r\n");
  // The width 6 is not 0, so a refused length does not lead to the example. The perimeter of 40 m
  // is that of the 10 m square on disk.
  script.Type("6\n0\n\n\n");
  ASSERT_EQ(lusveld::RunNewCommand(*lv), Outcome::done);
  EXPECT_FLOAT_EQ(lv->design.perimeter, 40);
  // The generator writes its short log together with a rectangle, and none was made here.
  EXPECT_FALSE(Exists("lusveld.log"));
}

TEST_F(NewCommandTest, MissingLoopFileEndsTheCommand) {
  script.Type("-3\n");  // no rectangle, and nothing on disk to go on with
  EXPECT_EQ(lusveld::RunNewCommand(*lv), Outcome::failed);
  EXPECT_EQ(Row(24), kLoopFault);
  EXPECT_FLOAT_EQ(backend->clock, 0);  // no height dialogue
}

}  // namespace

// Installed: the translation table of the suite's share folder, unless the
// working folder has one of its own.
TEST_F(StartupTest, TheTableOfTheSuiteUnlessTheWorkingFolderHasOne) {
  // The suite folder is set to bin, and the shared table is looked up beside it in
  // share/ringleiding. The fixture's TearDown resets the suite folder for the next test.
  std::filesystem::create_directories(dir / "bin");
  std::filesystem::create_directories(dir / "share" / "ringleiding");
  con::SetSuiteFolder(dir / "bin");
  std::ofstream(dir / "share" / "ringleiding" / "LUSVELD.sys", std::ios::binary)
      << "53,100\r\n52,80\r\n999,999\r\n";
  // Without a loop file the loop fault would stand on row 24, and the empty row could not show
  // that the table was found.
  WriteFile("lusveld.lus", lvtest::kRectangle);
  EXPECT_THROW(lusveld::StartProgram(*lv), con::ScriptExhausted);
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(lv->translation.code[1], 53);

  // The first code differs, 49 against 53, so code[1] tells which of the two tables was read while
  // the shared one is still in place.
  WriteFile("lusveld.sys", "49,100\r\n48,80\r\n999,999\r\n");
  script.keys.clear();
  lusveld::Lusveld next(console);
  EXPECT_THROW(lusveld::StartProgram(next), con::ScriptExhausted);
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(next.translation.code[1], 49);
}
