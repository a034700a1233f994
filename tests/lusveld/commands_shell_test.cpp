// SPDX-License-Identifier: GPL-3.0-or-later
// The shell command, ted with the edit batch, and the example loop of new:
// what is read again afterwards, and fields that must not count twice.
#include "lusveld/commands/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "commands_test_fixture.h"
#include "lusveld/commands/commandline.h"
#include "lusveld/commands/commandloop.h"
#include "lusveld/commands/logfile.h"
#include "lusveld/commands/startup.h"
#include "support/script.h"

namespace {

using lusveld::Outcome;
using lvtest::DesignTest;

const char* const kSquare = "0,0\r\n0,4\r\n4,4\r\n4,0\r\n0,0\r\n999,999\r\n";
constexpr int kPoints = 320;  // the rectangle's grid

class ShellTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    WriteFile("zaal.lus", lvtest::kRectangle);
  }
  void Pass(const std::string& typed) {
    script.Type(typed);
    lusveld::RunCommandPass(*lv);
  }
  // An edit batch of our own in the suite folder (the test folder here).
  static void EditBatch(const std::string& body) {
    WriteFile("lusedit.bat", "#!/bin/sh\n" + body + "\n");
    ::chmod("lusedit.bat", 0755);
  }
  void ExpectFields(const std::array<float, lusveld::kResultPoints + 1>& want) {
    for (int i = 1; i <= kPoints; ++i) ASSERT_NEAR(lv->results.fieldPerAmpere[i], want[i], 1e-3f) << i;
  }
};

TEST_F(ShellTest, ExitAtOnceReadsTheFilesAgainAndReportsAMatchingTable) {
  ReadLoop();
  Pass("\n");
  lusveld::WriteLog(*lv);
  Pass("shell\nexit\n");
  ExpectTitleScreen();
  EXPECT_EQ(Row(8), "Bestaande logtabel.");
  EXPECT_TRUE(lusveld::IsValid(lv->results.state));
  Pass("join\n");
  EXPECT_EQ(Row(24), "NOG GEEN join MOGELIJK. START 1e LUS MET OPDRACHT load. Tekening afmaken.");
}

TEST_F(ShellTest, TheNoticeStandsOnRow24WhileTheInterpreterRuns) {
  ReadLoop();
  EXPECT_THROW(Pass("shell\n"), con::ScriptExhausted);  // the interpreter waits for a line
  EXPECT_EQ(FullRow(24).substr(0, 76),
            "Type EXIT (na het 'buitenwerk') om terug naar hier in dit programma te gaan.");
}

TEST_F(ShellTest, FilesChangedInTheShellTakeEffect) {
  ReadLoop();
  Pass("\n");
  WriteFile("vierkant.lus", kSquare);
  WriteFile("ander.sys", "88,100\r\n46,0\r\n999,999\r\n");
  Pass("shell\ncopy ander.sys LUSVELD.sys\ncopy vierkant.lus lusveld.lus\nEXIT\n");
  EXPECT_FLOAT_EQ(lv->translation.code[1], 88);
  EXPECT_FLOAT_EQ(lv->design.perimeter, 16);
  EXPECT_FALSE(lusveld::IsValid(lv->results.state));
  EXPECT_EQ(Row(8), "");
}

TEST_F(ShellTest, WithoutAReusableTableTheFieldIsComputedAfresh) {
  // No log on disk: the table cannot be reused after the shell. The field of
  // the working file must come out once, not added to what was stored.
  ReadLoop();
  Pass("\n");
  const auto single = lv->results.fieldPerAmpere;
  const std::string row21 = Row(21);
  Pass("shell\nexit\n");
  Pass("\n");
  ExpectFields(single);
  EXPECT_EQ(Row(21), row21);
}

TEST_F(ShellTest, AJoinedLoopIsNotCountedAgainAfterTheShell) {
  Pass("load\nzaal.lus\n\n");
  const auto single = lv->results.fieldPerAmpere;
  Pass("join\nzaal.lus\n\n+\n");
  for (int i = 1; i <= kPoints; ++i) ASSERT_NEAR(lv->results.fieldPerAmpere[i], 2 * single[i], 1e-3f);
  Pass("shell\nexit\n");
  Pass("\n");
  // The joined loops are gone with the shell: what is left is the working file's loop.
  ExpectFields(single);
}

TEST_F(ShellTest, AfterTheShellAJoinWithMinusOrRootLeavesTheLoopItsOwnField) {
  for (const char* op : {"-", "&"}) {
    Pass("load\nzaal.lus\n\n");
    const auto single = lv->results.fieldPerAmpere;
    Pass(std::string("join\nzaal.lus\n\n") + op + "\n");
    Pass("shell\nexit\n");
    EXPECT_EQ(lv->design.joinOperation, "+") << op;
    EXPECT_TRUE(lv->design.tedAllowed && lv->design.heightAllowed && lv->design.rotateAllowed) << op;
    Pass("\n");
    ExpectFields(single);
  }
}

TEST_F(ShellTest, TedWithAnUnchangedFileStillComputesAfresh) {
  EditBatch("echo \"$1\" > edited.txt");
  ReadLoop();
  Pass("\n");
  const auto real = lv->results.fieldPerAmpere;
  // A matching log whose table we have made up: ted must not use it.
  lv->results.fieldPerAmpere.fill(7);
  lusveld::WriteLog(*lv);
  Pass("ted\n");
  EXPECT_EQ(Slurp("edited.txt"), "lusveld.lus\n");
  EXPECT_EQ(Row(23), "ted");
  ExpectFields(real);
  EXPECT_EQ(Row(21), "I=  1.00 A =>gemidd 107 mA/m en Ok= 93% X=   0.00 m tot   5.00 m per 0.30 m");
}

TEST_F(ShellTest, TedReadsTheEditedFile) {
  WriteFile("vierkant.lus", kSquare);
  EditBatch("cat vierkant.lus > \"$1\"");
  ReadLoop();
  Pass("ted\n");
  EXPECT_FLOAT_EQ(lv->design.perimeter, 16);
  EXPECT_EQ(Slurp("lusveld.lus"), kSquare);
}

TEST_F(ShellTest, AFailingEditorLeavesTheWorkingFileToBeReadUnchanged) {
  EditBatch("echo 'geen editor' >&2\nexit 1");
  ReadLoop();
  Pass("ted\n");
  EXPECT_EQ(Slurp("lusveld.lus"), lvtest::kRectangle);
  EXPECT_FLOAT_EQ(lv->design.perimeter, 34);
  EXPECT_EQ(Row(21).substr(0, 10), "I=  1.00 A");
}

TEST_F(ShellTest, AnEditorThatBreaksTheFileGivesTheReadMessage) {
  EditBatch("printf '0,0\\r\\n0,4\\r\\n' > \"$1\"");
  ReadLoop();
  Pass("ted\n");
  EXPECT_EQ(Row(24), "FOUT in LUSVELD.LUS, op andere directory, indeling fout of weg; Kontroleer NU !");
}

TEST_F(ShellTest, NewWithoutARectangleFindsTheExampleOfTheSuite) {
  // Nothing in the working folder: the example of the suite's files is used,
  // beside the programs in a build tree, in share/ringleiding once installed.
  const std::string example = Slurp(std::string(BIN_DIR) + "/VOORBxy.doc");
  ASSERT_FALSE(example.empty());
  for (std::string_view files : {"suite", "share/ringleiding"}) {
    SCOPED_TRACE(files);
    const std::filesystem::path bin = files == "suite" ? dir / "suite" : dir / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(dir / files);
    con::SetSuiteFolder(bin);
    std::ofstream(dir / files / "VOORBxy.doc", std::ios::binary) << example;
    std::ofstream(dir / files / "lusedit.bat", std::ios::binary) << "#!/bin/sh\necho \"$1\" > edited.txt\n";
    std::filesystem::permissions(dir / files / "lusedit.bat", std::filesystem::perms::owner_all);
    ASSERT_FALSE(Exists("VOORBxy.doc"));
    script.Type("0\n\n\n");
    ASSERT_EQ(lusveld::RunNewCommand(*lv), Outcome::done);
    EXPECT_EQ(Slurp("lusveld.lus"), example);
    EXPECT_EQ(Slurp("edited.txt"), "lusveld.lus\n");
    EXPECT_FALSE(Exists("VOORBxy.doc"));  // copied onto the working file only
    std::filesystem::remove("lusveld.lus");
    std::filesystem::remove("edited.txt");
  }
}

TEST_F(ShellTest, TedShowsTheFiguresOfTheEditedLoopAtOnce) {
  // The 4 m square at 1 A, 40 x 20 points (closed form): mean 115.55 mA/m,
  // 512 of 800 points good.
  WriteFile("vierkant.lus", kSquare);
  EditBatch("cat vierkant.lus > \"$1\"");
  ReadLoop();
  Pass("ted\n");
  EXPECT_EQ(Row(21), "I=  1.00 A =>gemidd 116 mA/m en Ok= 64% X=   0.00 m tot   4.00 m per 0.10 m");
}

}  // namespace

// A line end cannot stand in a word of a command line: joined as it was, the
// one name "oud\nwerk.lus" would have deleted both oud and werk.lus.
TEST_F(ShellTest, AWordWithALineEndIsRefusedAndNothingRuns) {
  for (const std::string name : {"oud\nwerk.lus", "oud\rwerk.lus", "oud\r\nwerk.lus"}) {
    WriteFile("oud", "a");
    WriteFile("werk.lus", "b");
    console.screen = con::Screen();
    EXPECT_FALSE(lusveld::RunCommandWords(console, {"del", name}));
    EXPECT_TRUE(Exists("oud"));
    EXPECT_TRUE(Exists("werk.lus"));
    EXPECT_EQ(Row(1), "Naam met een regeleinde erin: de opdracht wordt niet uitgevoerd.");
  }
  // An ordinary name still goes through as one word.
  EXPECT_TRUE(lusveld::RunCommandWords(console, {"del", "werk.lus"}));
  EXPECT_FALSE(Exists("werk.lus"));
  EXPECT_TRUE(Exists("oud"));
}

// The words go to the interpreter one by one, so a name is one argument
// however it is spelt; a quote in it used to make the whole command refused.
TEST_F(ShellTest, ANameWithBlanksOrQuotesReachesTheCommandAsOneArgument) {
  EditBatch("printf '[%s]' \"$@\" > args.txt");
  EXPECT_TRUE(lusveld::RunCommandWords(console, {"lusedit.bat", "mijn \"zaal\".lus", "a b;c", ""}));
  EXPECT_EQ(Slurp("args.txt"), "[mijn \"zaal\".lus][a b;c][]");
  WriteFile("zaal \"2\".lus", kSquare);
  EXPECT_TRUE(lusveld::RunCommandWords(console, {"copy", "zaal \"2\".lus", "lusveld.lus"}));
  EXPECT_EQ(Slurp("lusveld.lus"), kSquare);
}
