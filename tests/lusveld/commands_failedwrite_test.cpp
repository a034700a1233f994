// SPDX-License-Identifier: GPL-3.0-or-later
// Writes that fail (a full disk, a folder without the right to write): save,
// stop, rot and new say so in one line on row 24, leave the old file as it
// was and go back to the prompt with the design in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "commands_test_fixture.h"
#include "console/script.h"
#include "lusveld/commands/commandloop.h"
#include "lusveld/commands/startup.h"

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
  ASSERT_TRUE(lv->design.tableValid);
  Block("lusveld.log");
  Pass("save\n\n");  // no name of our own: the working file and the log
  ExpectFailureLine("lusveld.log");
  ExpectTitleScreen();
  EXPECT_TRUE(lv->design.tableValid);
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
  EXPECT_TRUE(lv->design.tableValid);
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

TEST_F(FailedWriteTest, NewThatCannotWriteLeavesTheWorkingFileAndEndsTheCommand) {
  const char* own = "0,0\r\n0,10\r\n10,10\r\n10,0\r\n0,0\r\n999,999\r\n";
  WriteFile("lusveld.lus", own);
  Block("lusveld.log");
  script.Type("5\n12\n");
  EXPECT_EQ(lusveld::RunNewCommand(*lv), Outcome::failed);
  ExpectFailureLine("lusveld.log");
  EXPECT_EQ(Slurp("lusveld.lus"), own);
  EXPECT_EQ(Slurp("backup.lus"), own);
  EXPECT_FLOAT_EQ(backend->clock, 0);  // no height dialogue

  // No backup possible: nothing is written over the only copy.
  Unblock("lusveld.log");
  Block("backup.lus");
  script.Type("5\n12\n");
  EXPECT_EQ(lusveld::RunNewCommand(*lv), Outcome::failed);
  EXPECT_EQ(Row(24), "backup.lus kan niet worden geschreven.");
  EXPECT_EQ(Slurp("lusveld.lus"), own);
  EXPECT_FALSE(Exists("lusveld.log"));
}

}  // namespace
