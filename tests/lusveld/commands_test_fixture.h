// SPDX-License-Identifier: GPL-3.0-or-later
// A design on a scripted console in a folder of its own: the tests of the
// field computation and of the commands run the very procedures of the
// program, with files on disk and keys from a script.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/files/textfile.h"
#include "console/screen/screen.h"
#include "console/shell/interpreter.h"
#include "fieldengine/design.h"
#include "fieldengine/map.h"
#include "fieldengine/state.h"
#include "lusveld/commands/logfile.h"
#include "lusveld/commands/lusveld.h"
#include "support/script.h"
#include "support/temp_folder.h"

namespace lvtest {

namespace fs = std::filesystem;

// The generator's rectangle of 5 m by 12 m (loop checksum 95).
inline const char* const kRectangle = "0,0\r\n0,12\r\n5,12\r\n5,0\r\n0,0\r\n999,999\r\n";

inline const std::vector<std::string> kTitleRows = {
    "    LUSVELD.EXE",
    "▒▒▒ Bepaal stroom bij hoogte h boven meerhoekige ringleiding(en). Lussuite  ▒▒▒",
    "▒W▒ Veldsterkte en .SYS   (pnt) ▒Meethoogte h,beton(h)▒Lus vorm edit  (ted) ▒▒▒",
    "▒B▒ (Abs)veldsterkte  (abs/nor) ▒Lus  (new/load/save) ▒Lus 90'roteren (rot) ▒▒▒",
    "▒R▒ Maximum % ok          (max) ▒Lus toevoegen (join) ▒Stop          (stop) ▒▒▒",
    "▒K▒ Gemiddeld 100 mA/m    (mam) ▒Dosshell+EXIT(shell) ▒beep aan/uit  (beep) ▒▒▒",
    "▒▒▒ LUSVELD.LUS=LUS + stoelvak(ken) (+punt(en) zie VOORBEEL.doc) + 999,999. ▒▒▒",
};

inline const std::string kPromptRow = std::string(36, ' ') + "<functie>,<PrintScreen>,<ampère> :";

// The scripted backend that also keeps the screen as it stood at each pause,
// since the dialogues clear it right after.
class PauseRecordingBackend : public con::ScriptBackend {
 public:
  std::vector<std::string> screensAtDelay;
  void Delay(con::Console& c, double seconds) override {
    screensAtDelay.push_back(con::DumpText(c.screen));
    con::ScriptBackend::Delay(c, seconds);
  }
};

class DesignTest : public ::testing::Test {
 protected:
  TempFolder folder{"lusveld_cmd", TempFolder::Enter::Yes};
  const fs::path dir = folder.Path();
  PauseRecordingBackend* backend = new PauseRecordingBackend();
  con::Console console{std::unique_ptr<con::Backend>(backend)};
  con::ScriptBackend& script = *backend;
  std::unique_ptr<lusveld::Lusveld> lv = std::make_unique<lusveld::Lusveld>(console);

  void SetUp() override {
    // The suite's own scripts (lusedit.bat) are the stand-ins a test writes here.
    con::SetSuiteFolder(dir);
    lusveld::InitialiseDesign(*lv);
    lusveld::LoadDefaultTable(*lv);
  }
  void TearDown() override { con::SetSuiteFolder({}); }

  static void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // Files are found without regard to letter case, as the program finds them.
  static std::string Slurp(const std::string& name) {
    std::ifstream in(con::FindFile(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static bool Exists(const std::string& name) { return con::FileExists(name); }

  // Row r as it stands, without trailing blanks.
  std::string Row(int r) const {
    std::string s = con::RowText(console.screen, r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // Row r with its trailing blanks (80 characters).
  std::string FullRow(int r) const { return con::RowText(console.screen, r); }

  void ExpectTitleScreen() const {
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(Row(r), kTitleRows[r - 1]) << "row " << r;
  }

  // The working loop file written and read as a command would (the log too).
  void ReadLoop(const std::string& text = kRectangle) {
    WriteFile("lusveld.lus", text);
    ASSERT_TRUE(lusveld::ReadLoopFileAndLog(*lv));
    ASSERT_EQ(lusveld::CheckLogTable(*lv), lusveld::Outcome::done);
  }
};

// Characters (not bytes) of a UTF-8 text.
inline std::size_t CharCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char b : s) n += (b & 0xC0) != 0x80;
  return n;
}

}  // namespace lvtest
