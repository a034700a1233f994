// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the VERSTK tests: a working folder of its own, the program run on
// scripted keys, and whole rows compared with the screen.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/screen/screen.h"
#include "support/temp_folder.h"
#include "support/test_console.h"
#include "verstk/verstk.h"

namespace verstk_test {

namespace fs = std::filesystem;

// Runs the test in a fresh folder, so that the log is the test's own.
class InFolder : public ::testing::Test {
 protected:
  static void WriteLog(const std::string& content, const std::string& name = "lusveld.log") {
    std::ofstream(name, std::ios::binary) << content;
  }

 private:
  TempFolder folder_{"verstk", TempFolder::Enter::Yes};
};

// The program on keys, from a state prepared as main prepares it.
struct ProgramRun {
  TestConsole t;
  verstk::Verstk v;
  SceneEnd ended = SceneEnd::ScriptDry;

  ProgramRun() { verstk::InitialiseVerstk(v); }
  // Loop values as a log would give them.
  void Loop(float i1, float u, float hm = 1.2f) {
    v.loopCurrent = i1;
    v.circumference = u;
    v.measuringHeight = hm;
    v.logRead = true;
  }
  void Go(const std::string& keys) {
    ended = RunScene(t, keys, [this](con::Console& c) { verstk::RunVerstk(c, v); }).end;
  }
  std::string Row(int r) const { return t.Row(r); }
  std::string Screen() const { return con::DumpText(t.con.screen); }
};

inline void ExpectRows(const TestConsole& t, int firstRow, const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(t.Row(firstRow + static_cast<int>(i)), Trimmed(rows[i]))
        << "row " << firstRow + static_cast<int>(i);
}

inline std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Rows 22 to 24 of every design screen.
inline const std::string kHelpRow =
    "W=meer,w=minder windingen. F=hoger,f=lagere kantelfreq. D=dikker,d=dunner draad.";
inline const std::string kBottomRow =
    "Type W of w,  F of f,  D of d, P(arameters), B(egin), S<top>, <PrintScreen> ▓";

}  // namespace verstk_test
