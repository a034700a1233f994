// SPDX-License-Identifier: GPL-3.0-or-later
// The menu driven by scripted keys: which command lines each key sequence
// runs, the screen it leaves, and one pass through the real interpreter.
#include "startmnu/startmnu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_console.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kCtrlC = "\x03";
const std::string kCtrlN = "\x0e";

const Lines kMenuRows = {
    "0 ONTWERP.DOC print is p 0, s 0 is zien. Menu 1..8 idem. Menunr=>programma.",
    "1 Bepaal stroom en draadlengte voor lus met 1 winding (programma functie:new).",
    "    Maak eerst voor meerhoekige lus invul-formulier voor lusfile met menu 5.",
    "2 Half-automatische stroom- en spannings- versterker berekening.",
    "3 Ontwerprapport (PDF) van de lus in de werkmap: veldbeeld en IEC-toetsing.",
    "         Aan de berekeningen is de grootst mogelijke zorg besteed.",
    "                     AUTEUR NOCH WBRK STELLEN ZICH",
    "                VERANTWOORDELIJK VOOR DE REKENRESULTATEN",
    "4 Lusindelingen vergelijken: omtrek, acht, array, fase.",
    "    Nu: hulp programma's voor formulieren lus-print.",
    "5 Print lus en stoelvakken invul-formulier.",
    "6 Print advies invul-formulier (om reserve watts en resultaten in te vullen).",
    "7 Print lus.",
    "8 Bepaal nagalmtijd in een ruimte met verschillende geluiddempende materialen.",
    "9 STOP  of  <Esc> = Stop.                                <Ctrl-N> = kladblok.",
};
const std::string kPromptRow = std::string(45, ' ') + "<Esc><menu-code><p/s menu-code>▒";

// Characters (not bytes) of a UTF-8 text.
std::size_t CharCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char b : s) n += (b & 0xC0) != 0x80;
  return n;
}

// The n-th character of a UTF-8 text, as UTF-8.
std::string CharAt(const std::string& s, std::size_t index) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (n++ == index) {
      std::size_t j = i + 1;
      while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
      return s.substr(i, j - i);
    }
  }
  return {};
}

// A command as the line it would be typed as. Each word is a name of its
// own: none holds a blank, so the line reads back as the same words.
std::string Joined(const Lines& argv) {
  std::string line;
  for (const std::string& word : argv) {
    EXPECT_EQ(word.find(' '), std::string::npos) << word;
    line += (line.empty() ? "" : " ") + word;
  }
  return line;
}

// A menu whose commands are only written down; each one also scribbles on
// row 13, the way a started program leaves its own screen behind.
struct RecordedMenu {
  TestConsole t;
  startmnu::MenuState m;
  Lines commands;
  Lines row24AtCommand;
  std::string reportFailure;  // what the report's command says on standard error
  RecordedMenu() {
    m.runCommand = [this](con::Console& c, const std::vector<std::string>& argv) {
      commands.push_back(Joined(argv));
      row24AtCommand.push_back(Trimmed(con::RowText(c.screen, 24)));
      con::Locate(c, 13, 1);
      con::PrintText(c, "uitvoer van een programma");
    };
    m.runReport = [this](con::Console& c, const std::vector<std::string>& argv) {
      m.runCommand(c, argv);
      return reportFailure;
    };
  }
  void Keys(const Lines& keys) {
    for (const std::string& k : keys) t.script.Key(k);
  }
};

struct KeyCase {
  const char* name;
  Lines keys;
  Lines expected;
  std::size_t keysLeft = 0;  // keys after a stop key are never read
};

// Keeps the test list readable: the case by its name, not as raw bytes.
void PrintTo(const KeyCase& kc, std::ostream* os) { *os << kc.name; }

const KeyCase kKeyCases[] = {
    {"RunColumn",
     {"1", "2", "5", "6", "7", "8", "9"},
     {"lusveld.exe", "verstk.exe", "docpri.bat lusform.txt", "docpri.bat resform.txt",
      "docpri.bat lusveld.lus", "zalgalm.exe"}},
    {"PrintPrefixOne", {"p", "1", "9"}, {"docpri.bat lusveld.DOC"}},
    {"PrintPrefixCapital", {"P", "1", "9"}, {"docpri.bat lusveld.DOC"}},
    {"SeePrefixes",
     {"s", "1", "S", "1", "?", "1", "h", "1", "H", "1", "9"},
     Lines(5, "docsee.bat lusveld.doc")},
    {"SeeColumn",
     {"s", "2", "s", "5", "s", "6", "s", "7", "s", "8", "9"},
     {"docsee.bat verstk.doc", "docsee.bat lusform.txt", "docsee.bat resform.txt", "docsee.bat lusveld.lus",
      "docsee.bat zalgalm.doc"}},
    {"PrintColumn",
     {"p", "2", "p", "5", "p", "6", "p", "7", "p", "8", "9"},
     {"docpri.bat verstk.doc", "docpri.bat lusform.doc", "docpri.bat resform.doc", "docpri.bat voorbeel.doc",
      "docpri.bat zalgalm.doc"}},
    {"ZeroAloneRunsNothing", {"0", "9"}, {}},
    {"ReportColumns",
     {"3", "s", "3", "p", "3", "9"},
     {"lusrapp.exe -o rapport.pdf", "docsee.bat lusrapp.doc", "docpri.bat lusrapp.doc"}},
    {"PlanColumns",
     {"4", "s", "4", "p", "4", "9"},
     {"lusplan.exe lusveld.lus -o plan.pdf", "docsee.bat lusplan.doc", "docpri.bat lusplan.doc"}},
    {"SeeZeroInOrder",
     {"s", "0", "9"},
     {"docsee.bat leesdit.doc", "docsee.bat IEC118-4.doc", "docsee.bat ontwerp.doc"}},
    {"PrintZeroReversed",
     {"p", "0", "9"},
     {"docpri.bat ontwerp.doc", "docpri.bat IEC118-4.doc", "docpri.bat leesdit.doc"}},
    {"OtherKeysIgnored",
     {"a", "x", "Z", " ", con::kEnter, con::ExtendedKey(59), con::ExtendedKey(72), "1", "9"},
     {"lusveld.exe"}},
    {"IgnoredKeyKeepsPrefix", {"p", "x", "7", "9"}, {"docpri.bat voorbeel.doc"}},
    {"PrefixUsedOnce",
     {"p", "1", "1", "s", "8", "8", "9"},
     {"docpri.bat lusveld.DOC", "lusveld.exe", "docsee.bat zalgalm.doc", "zalgalm.exe"}},
    {"BothPrefixesSeeThenPrint",
     {"p", "s", "1", "2", "9"},
     {"docsee.bat lusveld.doc", "docpri.bat verstk.doc"}},
    {"BothPrefixesOtherOrder",
     {"s", "p", "1", "2", "2", "9"},
     {"docsee.bat lusveld.doc", "docpri.bat verstk.doc", "verstk.exe"}},
    {"NotepadThenCode", {kCtrlN, "1", "9"}, {"kblok.com", "lusveld.exe"}},
    {"NotepadKeepsPrefix", {"s", kCtrlN, "1", "9"}, {"kblok.com", "docsee.bat lusveld.doc"}},
    {"StopNine", {"9", "1"}, {}, 1},
    {"StopEsc", {con::kEsc, "1"}, {}, 1},
    {"StopCtrlC", {kCtrlC, "1"}, {}, 1},
    {"StopSmallE", {"e", "1"}, {}, 1},
    {"StopE", {"E", "1"}, {}, 1},
    {"StopQ", {"q", "1"}, {}, 1},
    {"StopCapitalQ", {"Q", "1"}, {}, 1},
    {"StopAfterPrint", {"p", "9", "1"}, {}, 1},
    {"StopAfterSee", {"s", con::kEsc, "1"}, {}, 1},
    {"StopAfterCommand", {"1", "Q", "1"}, {"lusveld.exe"}, 1},
};

class MenuKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeys, RunsTheCommandLines) {
  const KeyCase& kc = GetParam();
  RecordedMenu menu;
  menu.Keys(kc.keys);
  startmnu::RunMenu(menu.t.con, menu.m);
  EXPECT_EQ(menu.commands, kc.expected);
  EXPECT_EQ(menu.t.script.keys.size(), kc.keysLeft);
}

INSTANTIATE_TEST_SUITE_P(Startmnu, MenuKeys, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& i) { return i.param.name; });

TEST(StartmnuScreen, MenuRowsAndBlankKeyRowAfterStop) {
  RecordedMenu menu;
  menu.Keys({"9"});
  startmnu::RunMenu(menu.t.con, menu.m);
  EXPECT_EQ(menu.t.Row(8), "");
  for (int r = 9; r <= 23; ++r) EXPECT_EQ(menu.t.Row(r), kMenuRows[r - 9]) << "row " << r;
  EXPECT_EQ(menu.t.Row(24), "");
  EXPECT_EQ(menu.t.Row(25), "");
  // The stop leaves the cursor at the start of the blanked row under the menu.
  EXPECT_EQ(menu.t.con.screen.row, 24);
  EXPECT_EQ(menu.t.con.screen.column, 1);
}

TEST(StartmnuScreen, BannerRowsFramed) {
  TestConsole t;
  startmnu::DrawMenu(t.con);
  const std::string frame = "▒▒▒";
  std::string banner;
  for (int r = 1; r <= 7; ++r) {
    const std::string row = t.Row(r);
    banner += row + "\n";
    ASSERT_EQ(CharCount(row), 79u) << "row " << r << ": " << row;
    EXPECT_EQ(CharAt(row, 0) + CharAt(row, 2), "▒▒") << "row " << r;
    EXPECT_EQ(CharAt(row, 76) + CharAt(row, 77) + CharAt(row, 78), frame) << "row " << r;
    for (std::size_t i = 3; i < 76; ++i) {
      const std::string ch = CharAt(row, i);
      // Only what code page 437 can show reaches the screen; a '?' would mean a lost glyph.
      EXPECT_NE(ch, "?") << "row " << r << " column " << i + 1;
    }
  }
  std::string fullFrame;
  for (int i = 0; i < 79; ++i) fullFrame += "▒";
  EXPECT_EQ(t.Row(1), fullFrame);
  EXPECT_EQ(t.Row(7), t.Row(1));
  EXPECT_EQ(CharAt(t.Row(2), 1), "W");
  EXPECT_EQ(CharAt(t.Row(3), 1), "B");
  EXPECT_EQ(CharAt(t.Row(4), 1), "R");
  EXPECT_EQ(CharAt(t.Row(5), 1), "K");
  EXPECT_EQ(CharAt(t.Row(6), 1), "▒");
  for (const char* text :
       {"S T A R T M N U", "STARTMNU.EXE", "PC-programma om ringleiding-", "installaties te ontwerpen.",
        "Werkgroep Ringleidingen", "Vereniging voor slechthorenden", "░", "╔"}) {
    EXPECT_NE(banner.find(text), std::string::npos) << text;
  }
}

TEST(StartmnuScreen, PromptStaysWhileIgnoredKeysArrive) {
  RecordedMenu menu;
  menu.Keys({"a", "x", "p"});
  EXPECT_THROW(startmnu::RunMenu(menu.t.con, menu.m), con::ScriptExhausted);
  EXPECT_EQ(menu.t.Row(24), kPromptRow);
  // Continued output: the cursor waits behind the prompt.
  EXPECT_EQ(menu.t.con.screen.row, 24);
  EXPECT_EQ(menu.t.con.screen.column, 78);
  EXPECT_EQ(menu.t.Row(9), kMenuRows[0]);
  EXPECT_TRUE(menu.commands.empty());
  EXPECT_TRUE(menu.m.printFlag);
  EXPECT_FALSE(menu.m.seeFlag);
  EXPECT_EQ(menu.m.lastKey, "p");
}

TEST(StartmnuScreen, KeyRowBlankedBeforeEachCommand) {
  RecordedMenu menu;
  menu.Keys({"1", "s", "0", "9"});
  startmnu::RunMenu(menu.t.con, menu.m);
  ASSERT_EQ(menu.row24AtCommand.size(), 4u);
  for (const std::string& row : menu.row24AtCommand) EXPECT_EQ(row, "");
}

TEST(StartmnuScreen, EveryReturnDrawsTheMenuOnAClearedScreen) {
  {
    // The notepad too: what it left on the screen is gone, the prompt is back.
    RecordedMenu menu;
    menu.m.runCommand = [](con::Console& c, const std::vector<std::string>&) {
      con::Locate(c, 13, 1);
      con::PrintText(c, "uitvoer van een programma");
      con::Locate(c, 25, 1);
      con::PrintLine(c, "en een regel die het scherm laat schuiven");
    };
    menu.Keys({kCtrlN, "x"});
    EXPECT_THROW(startmnu::RunMenu(menu.t.con, menu.m), con::ScriptExhausted);
    EXPECT_EQ(menu.t.Row(13), kMenuRows[4]);
    for (int r = 9; r <= 23; ++r) EXPECT_EQ(menu.t.Row(r), kMenuRows[r - 9]) << "row " << r;
    EXPECT_EQ(menu.t.Row(24), kPromptRow);
    EXPECT_EQ(menu.t.Row(25), "");
  }
  {
    // A code, even 0 that runs nothing, draws the menu afresh.
    RecordedMenu menu;
    menu.Keys({kCtrlN, "0", "9"});
    startmnu::RunMenu(menu.t.con, menu.m);
    EXPECT_EQ(menu.t.Row(13), kMenuRows[4]);
    EXPECT_EQ(menu.t.Row(9), kMenuRows[0]);
  }
  {
    RecordedMenu menu;
    menu.Keys({"8", "9"});
    startmnu::RunMenu(menu.t.con, menu.m);
    EXPECT_EQ(menu.t.Row(13), kMenuRows[4]);
    EXPECT_EQ(menu.t.Row(22), kMenuRows[13]);
  }
}

// Codes 3 and 4 each write a file in the working folder; where it is stays
// on row 25 over the menu's redraw, until the next key.
struct ProductCase {
  const char* name;
  std::string code;
  std::string file;     // what the code's program writes
  std::string label;    // before its path on row 25
  std::string missing;  // row 25 when nothing came and the program said nothing
  std::string command;
};
void PrintTo(const ProductCase& pc, std::ostream* os) { *os << pc.name; }

const ProductCase kProductCases[] = {
    {"Report", "3", "rapport.pdf", "Rapport: ", "Geen rapport geschreven: zie lusrapp.doc (s 3).",
     "lusrapp.exe -o rapport.pdf"},
    {"Plan", "4", "plan.pdf", "Vergelijking: ", "Geen vergelijking geschreven: zie lusplan.doc (s 4).",
     "lusplan.exe lusveld.lus -o plan.pdf"},
};

class MenuProduct : public testing::TestWithParam<ProductCase> {};

TEST_P(MenuProduct, PathShownUntilTheNextKey) {
  const ProductCase& pc = GetParam();
  TempFolder folder("startmnu", TempFolder::Enter::Yes);
  RecordedMenu menu;
  bool write = true;
  menu.m.runReport = [&](con::Console&, const std::vector<std::string>& argv) {
    menu.commands.push_back(Joined(argv));
    if (write) std::ofstream(folder / pc.file) << "%PDF";
    return menu.reportFailure;
  };
  menu.Keys({pc.code});
  EXPECT_THROW(startmnu::RunMenu(menu.t.con, menu.m), con::ScriptExhausted);
  const std::string shown = pc.label + (folder.Path() / pc.file).string();
  ASSERT_LE(shown.size(), 79u);
  EXPECT_EQ(menu.t.Row(25), shown);
  for (int r = 9; r <= 23; ++r) EXPECT_EQ(menu.t.Row(r), kMenuRows[r - 9]) << "row " << r;
  EXPECT_EQ(menu.t.Row(24), kPromptRow);

  // The next key takes it away, even one that means nothing.
  menu.Keys({"x"});
  EXPECT_THROW(startmnu::RunMenu(menu.t.con, menu.m), con::ScriptExhausted);
  EXPECT_EQ(menu.t.Row(25), "");
  EXPECT_EQ(menu.t.Row(24), kPromptRow);

  // A run that writes nothing new says so (the old file is no news).
  write = false;
  menu.Keys({pc.code});
  EXPECT_THROW(startmnu::RunMenu(menu.t.con, menu.m), con::ScriptExhausted);
  EXPECT_EQ(menu.t.Row(25), pc.missing);

  // A run that says why is shown with its own words, cut to the row's 80
  // columns, and taken away by the next key like the path.
  menu.reportFailure =
      "lusrapp: lusveld.lus: de lus sluit niet: het laatste hoekpunt is niet het eerste (regel 12)";
  menu.Keys({"x", pc.code});
  EXPECT_THROW(startmnu::RunMenu(menu.t.con, menu.m), con::ScriptExhausted);
  EXPECT_EQ(con::RowText(menu.t.con.screen, 25), menu.reportFailure.substr(0, 80));
  EXPECT_EQ(menu.t.Row(24), kPromptRow);
  menu.Keys({"9"});
  startmnu::RunMenu(menu.t.con, menu.m);
  EXPECT_EQ(menu.t.Row(25), "");
  EXPECT_EQ(menu.commands, Lines(3, pc.command));
}

// A path too long for the row keeps its end: the label, "..." and as much of
// the end as fills 79 columns.
TEST_P(MenuProduct, LongPathKeepsItsEnd) {
  const ProductCase& pc = GetParam();
  TempFolder folder("startmnu", TempFolder::Enter::Yes);
  const fs::path deep = folder / std::string(40, 'a') / std::string(40, 'b') / "zaal-dorpshuis";
  fs::create_directories(deep);
  fs::current_path(deep);
  RecordedMenu menu;
  menu.m.runReport = [&](con::Console&, const std::vector<std::string>&) {
    std::ofstream(deep / pc.file) << "%PDF";
    return std::string();
  };
  menu.Keys({pc.code});
  EXPECT_THROW(startmnu::RunMenu(menu.t.con, menu.m), con::ScriptExhausted);
  fs::current_path(folder.Path());
  const std::string row = menu.t.Row(25);
  const std::string tail = "/zaal-dorpshuis/" + pc.file;
  EXPECT_EQ(row.size(), 79u) << row;
  EXPECT_EQ(row.substr(0, pc.label.size() + 3), pc.label + "...") << row;
  ASSERT_GE(row.size(), tail.size());
  EXPECT_EQ(row.substr(row.size() - tail.size()), tail) << row;
}

INSTANTIATE_TEST_SUITE_P(Startmnu, MenuProduct, testing::ValuesIn(kProductCases),
                         [](const testing::TestParamInfo<ProductCase>& i) { return i.param.name; });

// Each code looks at its own file: a fresh report is no comparison.
TEST(StartmnuScreen, EachCodeLooksAtItsOwnFile) {
  TempFolder folder("startmnu", TempFolder::Enter::Yes);
  RecordedMenu menu;
  menu.m.runReport = [&](con::Console&, const std::vector<std::string>&) {
    std::ofstream(folder / "rapport.pdf") << "%PDF";
    return std::string();
  };
  menu.Keys({"4"});
  EXPECT_THROW(startmnu::RunMenu(menu.t.con, menu.m), con::ScriptExhausted);
  EXPECT_EQ(menu.t.Row(25), "Geen vergelijking geschreven: zie lusplan.doc (s 4).");
}

// The real interpreter with stand-in programs in a scratch folder.
class StartmnuInterpreter : public testing::Test {
 protected:
  void SetUp() override {
    // The suite's own programs: stand-ins in a folder of their own, and
    // look-alikes in the working folder that must never run.
    fs::create_directory(dir_ / "suite");
    con::SetSuiteFolder(dir_ / "suite");
    WriteStub("suite/docsee.bat");
    WriteStub("suite/lusveld");
    WriteStub("docsee.bat");
    WriteStub("LUSVELD.EXE");
    WriteStub("suite/lusrapp");
    WriteStub("suite/lusplan");
    WriteStub("lusplan");
  }
  void TearDown() override { con::SetSuiteFolder({}); }
  // A program that writes its name and arguments to calls.log and ends.
  void WriteStub(const std::string& name) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << "#!/bin/sh\nprintf '%s\\n' \"" << name << " $*\" >> '"
                     << (dir_ / "calls.log").string() << "'\n";
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
  }
  Lines Calls() const {
    Lines lines;
    std::ifstream in(dir_ / "calls.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  TempFolder folder_{"startmnu", TempFolder::Enter::Yes};
  const fs::path dir_ = folder_.Path();
};

TEST_F(StartmnuInterpreter, RunsTheSuitesProgramsFromItsFolder) {
  TestConsole t;
  startmnu::MenuState m;  // the default runner: con::RunCommand
  for (const char* k : {"s", "1", "1", "s", "0", "9"}) t.script.Key(k);
  startmnu::RunMenu(t.con, m);
  EXPECT_EQ(Calls(), (Lines{"suite/docsee.bat lusveld.doc", "suite/lusveld ", "suite/docsee.bat leesdit.doc",
                            "suite/docsee.bat IEC118-4.doc", "suite/docsee.bat ontwerp.doc"}));
  EXPECT_EQ(t.Row(23), kMenuRows[14]);
}

// The look-alike lusplan in the working folder never runs in the suite's place.
TEST_F(StartmnuInterpreter, ReportCodesRunTheSuitesPrograms) {
  TestConsole t;
  startmnu::MenuState m;
  for (const char* k : {"3", "4", "9"}) t.script.Key(k);
  startmnu::RunMenu(t.con, m);
  EXPECT_EQ(Calls(), (Lines{"suite/lusrapp -o rapport.pdf", "suite/lusplan lusveld.lus -o plan.pdf"}));
}

// A lusrapp that fails: its last line on standard error, not the lines
// before it, and with its control codes made harmless, comes up on row 25.
TEST_F(StartmnuInterpreter, ReportFailureLineOnRow25) {
  const fs::path p = dir_ / "suite/lusrapp";
  std::ofstream(p) << "#!/bin/sh\nprintf '[###.....]\\r        \\r' >&2\n"
                      "printf 'lusrapp: eerst dit\\nlusrapp: geen lusbestand \\033[2J gevonden\\n\\n' >&2\n"
                      "echo 'naar de standaarduitvoer'\nexit 1\n";
  TestConsole t;
  startmnu::MenuState m;
  t.script.Key("3");
  EXPECT_THROW(startmnu::RunMenu(t.con, m), con::ScriptExhausted);
  EXPECT_EQ(t.Row(25), "lusrapp: geen lusbestand ?[2J gevonden");
  EXPECT_EQ(t.Row(24), kPromptRow);
}

}  // namespace
