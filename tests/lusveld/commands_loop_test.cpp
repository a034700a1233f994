// SPDX-License-Identifier: GPL-3.0-or-later
// The command loop: what a typed line is taken for, the two rejection
// messages below the redrawn title, and the rows of the command table.
#include "lusveld/commands/commandloop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "commands_test_fixture.h"
#include "console/screen/screen.h"
#include "fieldengine/loopfile.h"
#include "lusveld/commands/computation.h"
#include "lusveld/commands/startup.h"
#include "support/script.h"

namespace {

using lvtest::DesignTest;
using lvtest::kPromptRow;

struct TypedCase {
  const char* typed;
  const char* message;  // nullptr: accepted
  const char* word;
  bool given;
  float current;
};

class ReadCommandTest : public DesignTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ReadCommandTest, ClassifiesTheTypedLine) {
  const TypedCase& k = GetParam();
  script.Type(std::string(k.typed) + "\n");
  if (k.message != nullptr) {
    // Refused: the title, the message on row 23 and the prompt again (the
    // script has no answer for it).
    EXPECT_THROW(lusveld::ReadCommand(*lv), con::ScriptExhausted);
    ExpectTitleScreen();
    const std::string message = k.message;
    EXPECT_EQ(Row(23), message + kPromptRow.substr(message.size()));
    for (int r = 8; r <= 22; ++r) EXPECT_EQ(Row(r), "") << "row " << r;
    EXPECT_FLOAT_EQ(lv->design.current, 1);
    return;
  }
  lusveld::ReadCommand(*lv);
  EXPECT_EQ(lv->commandWord, k.word);
  EXPECT_EQ(lv->commandGiven, k.given);
  EXPECT_FLOAT_EQ(lv->design.current, k.current);
  EXPECT_EQ(Row(23), "");  // the prompt row wiped
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadCommandTest,
    ::testing::Values(
        // A comma that is no decimal comma leaves a second item; punctuation and
        // capitals are in the list.
        TypedCase{"1,5,2", "FOUT; opnieuw", "", false, 0}, TypedCase{"Q", "FOUT; opnieuw", "", false, 0},
        TypedCase{"&", "FOUT; opnieuw", "", false, 0}, TypedCase{"OP", "FOUT; opnieuw", "", false, 0},
        TypedCase{"\\", "FOUT; opnieuw", "", false, 0}, TypedCase{"max,1", "FOUT; opnieuw", "", false, 0},
        // Command words are lower case; a current of 0 cannot be set.
        TypedCase{"MAX", "fout; opnieuw", "", false, 0}, TypedCase{"0", "fout; opnieuw", "", false, 0},
        TypedCase{"q", "fout; opnieuw", "", false, 0}, TypedCase{"1e99", "fout; opnieuw", "", false, 0},
        TypedCase{"-2", nullptr, "-2", false, -2}, TypedCase{"3A", nullptr, "3A", false, 3},
        TypedCase{"1.5", nullptr, "1.5", false, 1.5f}, TypedCase{"", nullptr, "", false, 1},
        TypedCase{"1,5", nullptr, "1.5", false, 1.5f}, TypedCase{" 2,25 ", nullptr, "2.25 ", false, 2.25f},
        TypedCase{"S", nullptr, "stop", true, 1}, TypedCase{"s", nullptr, "stop", true, 1},
        TypedCase{"STOP", nullptr, "stop", true, 1}, TypedCase{"max", nullptr, "max", true, 1},
        TypedCase{"beep", nullptr, "beep", true, 1}, TypedCase{"h", nullptr, "h", true, 1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class CommandLoopTest : public DesignTest {
 protected:
  // One pass with the typed line.
  void Pass(const std::string& typed) {
    script.Type(typed + "\n");
    lusveld::RunCommandPass(*lv);
  }
};

TEST_F(CommandLoopTest, TypedCurrentAndEnterRunTheComputation) {
  ReadLoop();
  Pass("");  // the first computation, at the present current
  EXPECT_EQ(Row(21), "I=  1.00 A =>gemidd 107 mA/m en Ok= 93% X=   0.00 m tot   5.00 m per 0.30 m");
  Pass("1.5");
  EXPECT_FLOAT_EQ(lv->design.current, 1.5f);
  EXPECT_EQ(Row(21).substr(0, 10), "I=  1.50 A");
  EXPECT_EQ(Row(23), "1.5");
}

TEST_F(CommandLoopTest, HintUnlessTheCurrentIsWithinToleranceOfTheLastSearch) {
  ReadLoop();
  Pass("max");
  const float found = lv->design.current;
  EXPECT_FLOAT_EQ(lv->design.lastMaxCurrent, found);
  struct Case {
    float current;
    bool hint;
  };
  for (Case k : {Case{found + 0.014f, false}, Case{-found, false}, Case{found + 0.02f, true}}) {
    SCOPED_TRACE(k.current);
    Pass(con::FileFormat(k.current));
    EXPECT_EQ(lv->design.searchHint, k.hint);
    EXPECT_EQ(FullRow(1).substr(54, 21) == "PROBEER NU max OF mam", k.hint);
  }
}

TEST_F(CommandLoopTest, MamLeavesItsCurrentForTheHint) {
  ReadLoop();
  Pass("mam");
  EXPECT_NEAR(lv->design.current, 0.9322, 0.0005);
  EXPECT_FLOAT_EQ(lv->design.lastMamCurrent, lv->design.current);
}

TEST_F(CommandLoopTest, StopWritesTheLogOnlyForAValidTable) {
  WriteFile("lusveld.log", "999,1,34,1.2\r\n");
  ReadLoop();
  ASSERT_FALSE(lusveld::IsValid(lv->results.state));
  script.Type("stop\n");
  EXPECT_THROW(lusveld::RunCommandPass(*lv), con::ProgramExit);
  EXPECT_EQ(Slurp("lusveld.log"), "999,1,34,1.2\r\n");  // the short form stays

  Pass("");  // a complete computation makes the table valid
  script.Type("S\n");
  EXPECT_THROW(lusveld::RunCommandPass(*lv), con::ProgramExit);
  EXPECT_EQ(Slurp("lusveld.log").substr(0, 13), "95,1,34,1.2\r\n");
}

TEST_F(CommandLoopTest, CommandsRefusedSilentlyWhenClosed) {
  ReadLoop();
  Pass("");
  const std::string lus = Slurp("lusveld.lus");
  lv->design.heightAllowed = false;
  lv->design.rotateAllowed = false;
  const std::string row21 = Row(21);
  Pass("h");  // no dialogue: the script holds nothing for it
  Pass("rot");
  EXPECT_EQ(Row(21), row21);
  EXPECT_EQ(Row(23), "");
  EXPECT_EQ(Slurp("lusveld.lus"), lus);
  EXPECT_EQ(lv->design.rotationAngle, 0);
}

TEST_F(CommandLoopTest, CounterFieldFromHShowsTheFiguresOfTheNewField) {
  ReadLoop();
  Pass("1");
  EXPECT_EQ(Row(21).substr(0, 30), "I=  1.00 A =>gemidd 107 mA/m e");
  // Height kept, counter-field 30 mA/m: every field of this loop is above 30,
  // so the mean falls by exactly 30 to 107.28 - 30.
  script.Type("h\n\n30\n");
  lusveld::RunCommandPass(*lv);
  EXPECT_EQ(Row(21).substr(0, 30), "I=  1.00 A =>gemidd  77 mA/m e");
  EXPECT_NE(Row(22).find("t= 30mA/m"), std::string::npos);
}

TEST_F(CommandLoopTest, RotTurnsTheFileAndRecomputesAtTheSameCurrent) {
  ReadLoop("0,0\r\n0,10\r\n10,10\r\n10,0\r\n0,0\r\n999,999\r\n");
  Pass("1.3");
  Pass("rot");
  EXPECT_EQ(Slurp("lusveld.lus"), "0,10\r\n10,10\r\n10,0\r\n0,0\r\n0,10\r\n999,999\r\n");
  EXPECT_EQ(lv->design.rotationAngle, 90);
  EXPECT_FLOAT_EQ(lv->design.current, 1.3f);
  EXPECT_EQ(Row(21).substr(0, 10), "I=  1.30 A");
  EXPECT_EQ(Row(23), "rot");
}

TEST_F(CommandLoopTest, RotBeforeAnyLoopKeepsTheFileOnDisk) {
  WriteFile("lusveld.lus", "0,0\r\n0,10\r\n10,10\r\n");  // never closes
  EXPECT_FALSE(lusveld::ReadLoopFileAndLog(*lv));
  Pass("rot");
  EXPECT_EQ(Slurp("lusveld.lus"), "0,0\r\n0,10\r\n10,10\r\n");
  EXPECT_EQ(Row(24), "Geen meetveld: lees eerst een goed LUSVELD.LUS in (new, load of ted).");
}

TEST_F(CommandLoopTest, NewThenStopWritesTheFullLogOfTheMaxCurrent) {
  // The whole design of the generator: width, length, the height dialogue
  // answered with Enter twice, the first computation and the max search.
  script.Type("new\n5\n12\n\n\n");
  lusveld::RunCommandPass(*lv);
  EXPECT_EQ(lv->commandWord, "max");
  EXPECT_GE(lv->design.current, 1.074f);
  EXPECT_LT(lv->design.current, 1.086f);
  EXPECT_FLOAT_EQ(lv->design.lastMaxCurrent, lv->design.current);
  EXPECT_EQ(Row(21), "I=  1.08 A =>gemidd 116 mA/m en Ok= 95% X=   0.00 m tot   5.00 m per 0.30 m");
  EXPECT_EQ(Row(23), "max");
  EXPECT_EQ(Slurp("lusveld.log"), "999,1,34,1.2\r\n");  // the generator's short form until stop

  script.Type("stop\n");
  EXPECT_THROW(lusveld::RunCommandPass(*lv), con::ProgramExit);
  const std::string log = Slurp("lusveld.log");
  EXPECT_EQ(log.substr(0, 3), "95,");
  EXPECT_EQ(log.substr(3, log.find("\r\n") - 3), con::FileFormat(lv->design.current) + ",34,1.2");
  EXPECT_EQ(log.substr(log.size() - 17), "999,999,999,999\r\n");
}

TEST_F(CommandLoopTest, NewAfterEscInTheFirstComputationStillSearchesAWholeTable) {
  // Esc 50 points into the first pass; the max search that follows must not
  // choose its current from those 50 points.
  script.Type("new\n5\n12\n\n\n");
  script.KeyAtPoll(con::kEsc, 50);
  lusveld::RunCommandPass(*lv);
  EXPECT_GE(lv->design.current, 1.074f);
  EXPECT_LT(lv->design.current, 1.086f);
  EXPECT_FLOAT_EQ(lv->computation.shownPercentage, 95);
}

TEST_F(CommandLoopTest, ANewLoopThatDoesNotReadLeavesNoTableToJoinToOrToLog) {
  ReadLoop();
  Pass("");
  ASSERT_EQ(lv->results.state, lusveld::TableState::complete);
  // The example branch, edited into a file that is no loop: new has emptied
  // the table, so the rectangle's computation is nothing to build on.
  WriteFile("VOORBxy.doc", lvtest::kRectangle);
  WriteFile("lusedit.bat", "#!/bin/sh\necho 'x,y' > lusveld.lus\n");
  ::chmod("lusedit.bat", 0755);
  Pass("new\n0");
  EXPECT_FALSE(lusveld::IsValid(lv->results.state));
  Pass("join");
  EXPECT_EQ(Row(24), "NOG GEEN join MOGELIJK. START 1e LUS MET OPDRACHT load. Tekening afmaken.");
  script.Type("stop\n");
  EXPECT_THROW(lusveld::RunCommandPass(*lv), con::ProgramExit);
  EXPECT_FALSE(Exists("lusveld.log"));
}

TEST_F(CommandLoopTest, AbsNorAndBeepRows) {
  ReadLoop();
  Pass("abs");
  EXPECT_TRUE(lv->design.absoluteMode);
  EXPECT_EQ(Row(21), "NU alle + en - veldsterktes(alleen in de eventueel aanwezige stoelvakken)");
  Pass("nor");
  EXPECT_FALSE(lv->design.absoluteMode);
  EXPECT_EQ(FullRow(21).substr(0, 63), "NU alleen + veldsterktes. Kijk ook eens met negatieve stroom ! ");
  Pass("beep");
  EXPECT_TRUE(lv->design.beepOn);
  EXPECT_EQ(script.beeps, 2);
}

TEST_F(CommandLoopTest, WholeProgramFromStartToStop) {
  // Start-up in an empty folder: no loop file, so no help; then the design.
  script.Type("new\n5\n12\n\n\nmam\nstop\n");
  EXPECT_THROW(lusveld::StartProgram(*lv), con::ProgramExit);
  EXPECT_NEAR(lv->design.current, 0.9322, 0.0005);
  EXPECT_EQ(Slurp("lusveld.log").substr(0, 3), "95,");
  EXPECT_EQ(Slurp("lusveld.lus"), lvtest::kRectangle);
}

// Ctrl-C at a line input asks on row 24 before it leaves; the design is the
// generator's 5 m by 12 m rectangle, whose short log stop would make full.
TEST_F(CommandLoopTest, CtrlCAsksAndLeavesOnlyOnJWithoutWritingTheLog) {
  const std::string design = "new\n5\n12\n\n\n";
  script.Type(design + "st\x03");
  EXPECT_THROW(lusveld::StartProgram(*lv), con::ScriptExhausted);
  EXPECT_EQ(Row(24), "Stoppen zonder opslaan j/n :");
  EXPECT_EQ(console.screen.row, 24);
  EXPECT_EQ(console.screen.column, 30);

  // Any other key: row 24 as it was, and the typed "st" goes on to "stop".
  lusveld::Lusveld again(console);
  script.Type(design + "st\x03nop\n");
  EXPECT_THROW(lusveld::StartProgram(again), con::ProgramExit);
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(Slurp("lusveld.log").substr(0, 3), "95,");

  // j, at the prompt or inside the generator's dialogue: nothing more is written.
  struct Case {
    std::string keys;
    const char* log;  // lusveld.log afterwards; "" none
  };
  for (const Case& k : {Case{design + "\x03j", "999,1,34,1.2\r\n"}, Case{"new\n5\n\x03j", ""}}) {
    std::filesystem::remove("lusveld.log");
    std::filesystem::remove("lusveld.lus");
    lusveld::Lusveld third(console);
    script.Type(k.keys);
    EXPECT_THROW(lusveld::StartProgram(third), con::ProgramExit);
    EXPECT_EQ(Slurp("lusveld.log"), k.log);
    EXPECT_EQ(Exists("lusveld.lus"), *k.log != '\0');
  }
}

TEST_F(CommandLoopTest, RotShowsTheFiguresOfTheTurnedField) {
  // At 1.3 A the 5 m by 12 m rectangle has a mean of 139 mA/m and 34 % good;
  // turned it lies 12 m by 5 m, on a grid of 48 x 10 points (step 0.25 m),
  // with (closed form) a mean of 136.81 mA/m and 172 of 480 points good.
  ReadLoop();
  Pass("1.3");
  ASSERT_EQ(Row(21), "I=  1.30 A =>gemidd 139 mA/m en Ok= 34% X=   0.00 m tot   5.00 m per 0.30 m");
  Pass("rot");
  EXPECT_EQ(Row(21), "I=  1.30 A =>gemidd 137 mA/m en Ok= 36% X=   0.00 m tot  12.00 m per 0.25 m");
}

}  // namespace

namespace {

// The loop file on disk is its text; a missing file is not read, an empty
// name writes nothing.
TEST_F(DesignTest, TheLoopFileOnDiskIsItsText) {
  const std::string seats =
      "0,0\r\n0,20\r\n10,20\r\n10,0\r\n0,0\r\n1,1\r\n1,19\r\n9,19\r\n9,1\r\n1,1\r\n999,999\r\n";
  WriteFile("zaal.lus", seats);
  ASSERT_TRUE(lusveld::ReadLoopFile(*lv, "zaal.lus").read);
  lusveld::WriteLoopFile(*lv, "kopie.lus");
  EXPECT_EQ(Slurp("kopie.lus"), seats);

  EXPECT_FALSE(lusveld::ReadLoopFile(*lv, "missing.lus").read);
  EXPECT_EQ(lv->loop.extraRowCount, 5);  // the loop read before stays
  const auto before =
      std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator());
  lusveld::WriteLoopFile(*lv, "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            before);
}

}  // namespace
