// SPDX-License-Identifier: GPL-3.0-or-later
// Writes that fail (a full disk, a folder without the right to write): save,
// stop, rot and new say so in one line on row 24, leave the old file as it
// was and go back to the prompt with the design in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "commands_test_fixture.h"
#include "lusveld/commands/commandloop.h"
#include "lusveld/commands/startup.h"
#include "support/script.h"

namespace {

using lusveld::Outcome;
using lvtest::DesignTest;

class FailedWriteTest : public DesignTest {
 protected:
  void Pass(const std::string& typed) {
    script.Type(typed);
    lusveld::RunCommandPass(*lv);
  }
  // The name taken by a folder that holds a file: no file can be renamed
  // over it, whoever runs the test (root writes through any mode bits).
  static void Block(const std::string& name) {
    std::filesystem::remove(name);
    std::filesystem::create_directory(name);
    WriteFile(name + "/inhoud", "x");
  }
  static void Unblock(const std::string& name) { std::filesystem::remove_all(name); }
  void ExpectFailureLine(const std::string& file) {
    const std::string head = file + " kan niet worden geschreven: ";
    EXPECT_EQ(Row(24).substr(0, head.size()), head);
    EXPECT_GT(Row(24).size(), head.size() + 1);  // a reason follows
    EXPECT_EQ(Row(24).back(), '.');
    EXPECT_EQ(Row(25), "");
  }
};

TEST_F(FailedWriteTest, SaveSaysWhichFileAndWhyAndTheDesignStays) {
  ReadLoop();
  Pass("\n");
  ASSERT_TRUE(lusveld::IsValid(lv->results.state));
  Block("lusveld.log");
  Pass("save\n\n");  // no name of our own: the working file and the log
  ExpectFailureLine("lusveld.log");
  ExpectTitleScreen();
  EXPECT_TRUE(lusveld::IsValid(lv->results.state));
  EXPECT_EQ(Slurp("lusveld.lus"), lvtest::kRectangle);
  Unblock("lusveld.log");
  Pass("save\n\n");
  EXPECT_EQ(Row(24).substr(Row(24).size() - 7), "gedaan.");
  EXPECT_EQ(Slurp("lusveld.log").substr(0, 3), "95,");

  // Where mode bits hold (not for root), a folder without the right to
  // write: the old log stays as it was.
  if (::geteuid() != 0) {
    const std::string before = Slurp("lusveld.log");
    lv->design.current = 2;
    ::chmod(dir.c_str(), 0555);
    Pass("save\n\n");
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(Row(24), "lusveld.lus kan niet worden geschreven: geen schrijfrecht.");
    EXPECT_EQ(Slurp("lusveld.log"), before);
  }
}

TEST_F(FailedWriteTest, StopThatCannotWriteTheLogAsksOnceWhetherToStopUnsaved) {
  ReadLoop();
  Pass("\n");
  Block("lusveld.log");
  Pass("stop\nn\n");  // back at the prompt, the design still there
  ExpectFailureLine("lusveld.log");
  EXPECT_EQ(Row(23), "");
  EXPECT_TRUE(lusveld::IsValid(lv->results.state));
  script.Type("stop\nj\n");
  try {
    lusveld::RunCommandPass(*lv);
    ADD_FAILURE() << "stop did not end the program";
  } catch (const con::ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
}

TEST_F(FailedWriteTest, RotThatCannotWriteKeepsTheDrawingInMemoryAndOnDisk) {
  const char* square = "0,0\r\n0,10\r\n10,10\r\n10,0\r\n0,0\r\n999,999\r\n";
  ReadLoop(square);
  Pass("1.3\n");
  const float field = lv->results.fieldPerAmpere[1];
  Block("lusveld.lus");
  Pass("rot\n");
  ExpectFailureLine("lusveld.lus");
  EXPECT_EQ(lv->design.rotationAngle, 0);
  EXPECT_EQ(lv->loop.rows[2].y, 10);
  EXPECT_EQ(lv->results.fieldPerAmpere[1], field);
  Unblock("lusveld.lus");
  WriteFile("lusveld.lus", square);
  Pass("rot\n");  // and once it can write, it turns
  EXPECT_EQ(Slurp("lusveld.lus"), "0,10\r\n10,10\r\n10,0\r\n0,0\r\n0,10\r\n999,999\r\n");
}

// new writes backup.lus, lusveld.log and lusveld.lus as one step: whichever
// of them cannot be written, all three stay as they were (a log of the new
// rectangle beside the old loop would send VERSTK the wrong current).
TEST_F(FailedWriteTest, NewThatCannotWriteOneFileLeavesAllThreeAndEndsTheCommand) {
  TempFolder elsewhere{"elders"};
  const std::string standIn = (elsewhere / "geheim.txt").string();
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::string line;
  } cases[] = {
      {"log blocked", [] { Block("lusveld.log"); }, "lusveld.log kan niet worden geschreven: is een map."},
      {"loop read-only", [] { ::chmod("lusveld.lus", 0444); },
       "lusveld.lus kan niet worden geschreven: geen schrijfrecht."},
      {"backup blocked", [] { Block("backup.lus"); }, "backup.lus kan niet worden geschreven: is een map."},
      {"log a link out of the folder",
       [&] {
         std::filesystem::remove("lusveld.log");
         std::filesystem::create_symlink(standIn, "lusveld.log");
       },
       "lusveld.log kan niet worden geschreven: koppeling naar buiten de werkmap."},
      {"loop a FIFO",
       [] {
         std::filesystem::remove("lusveld.lus");
         ::mkfifo("lusveld.lus", 0644);
       },
       "lusveld.lus kan niet worden gelezen: geen gewoon bestand."},
  };
  const char* own = "0,0\r\n0,10\r\n10,10\r\n10,0\r\n0,0\r\n999,999\r\n";
  const std::string log = "156,1.1224662,56,1.2\r\n0,20,.5,22\r\n";
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (const char* name : {"lusveld.lus", "lusveld.log", "backup.lus"}) Unblock(name);
    WriteFile(standIn, "van buiten");
    WriteFile("lusveld.lus", own);
    WriteFile("lusveld.log", log);
    WriteFile("backup.lus", "oude backup\r\n");
    k.spoil();
    std::vector<std::string> before;
    for (const char* name : {"lusveld.lus", "lusveld.log", "backup.lus"})
      before.push_back(std::filesystem::is_regular_file(name) ? Slurp(name) : "");
    script.keys.clear();
    script.Type("5\n12\n");
    EXPECT_EQ(lusveld::RunNewCommand(*lv), Outcome::failed);
    EXPECT_EQ(Row(24), k.line);
    std::vector<std::string> after;
    for (const char* name : {"lusveld.lus", "lusveld.log", "backup.lus"})
      after.push_back(std::filesystem::is_regular_file(name) ? Slurp(name) : "");
    EXPECT_EQ(after, before);
    EXPECT_EQ(Slurp(standIn), "van buiten");
    for (const auto& e : std::filesystem::directory_iterator(".")) EXPECT_NE(e.path().extension(), ".tmp");
    EXPECT_FLOAT_EQ(backend->clock, 0);  // no height dialogue
  }
}

// The size bound is for reading: a working file past it is kept as backup.lus
// all the same, and new goes on with its rectangle.
TEST_F(FailedWriteTest, NewKeepsAWorkingFileOfAnySize) {
  { std::ofstream("lusveld.lus"); }
  std::filesystem::resize_file("lusveld.lus", con::kMaxFileBytes + 1);
  script.Type("5\n12\n\n\n");
  EXPECT_EQ(lusveld::RunNewCommand(*lv), Outcome::done);
  EXPECT_EQ(std::filesystem::file_size("backup.lus"), con::kMaxFileBytes + 1);
  // Compared as a whole, not shown: a failure would print 8 MB.
  EXPECT_TRUE(Slurp("lusveld.lus") == lvtest::kRectangle);
  EXPECT_EQ(Slurp("lusveld.log"), "999,1,34,1.2\r\n");
}

}  // namespace
