// SPDX-License-Identifier: GPL-3.0-or-later
// The command interpreter: line splitting, the built-ins with names matched
// without regard to letter case, programs run without a shell, the prompt loop.
#include "console/shell/interpreter.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/script.h"
#include "support/temp_folder.h"
#include "support/test_console.h"

using namespace con;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvSetting {
 public:
  EnvSetting(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvSetting() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Each test works in a fresh temporary folder and leaves the old one current again.
class Interpreter : public ::testing::Test {
 protected:
  // The suite's own programs are the stand-ins a test writes here, never the real ones.
  void SetUp() override { SetSuiteFolder(dir_); }
  void TearDown() override { SetSuiteFolder({}); }

  static void Write(const fs::path& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
  }
  static std::string Read(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteScript(const fs::path& name, const std::string& body) {
    Write(name, body);
    fs::permissions(name, fs::perms::owner_all);
  }
  // The names in the working folder.
  static std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.insert(e.path().filename().string());
    return names;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  static void Age(const fs::path& name, int hours) {
    fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::hours(hours));
  }

  void Run(std::string_view line) { RunCommand(t.con, line); }
  // The screen's rows, trailing blanks removed, blank rows left out.
  std::vector<std::string> Shown() const {
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r)
      if (!t.Row(r).empty()) rows.push_back(t.Row(r));
    return rows;
  }
  bool OnScreen(const std::string& text) const {
    return DumpText(t.con.screen).find(text) != std::string::npos;
  }

  TempFolder folder_{"interpreter", TempFolder::Enter::Yes};
  const fs::path dir_ = folder_.Path();
  TestConsole t;
};

// A stub program: writes its $0, its arguments and its standard input's target to files.
const char* kRecorder =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$0\" \"$@\" > args.txt\n"
    "readlink /proc/$$/fd/0 > stdin.txt\n";

}  // namespace

TEST(InterpreterSplit, WordsAtBlanksAndTabsQuotesGroup) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {" \t  ", {}},
      {"copy a.lus  lusveld.lus", {"copy", "a.lus", "lusveld.lus"}},
      {"dir *.lus/p/od/w/l", {"dir", "*.lus/p/od/w/l"}},
      {"\tcd\t..  ", {"cd", ".."}},
      {"copy \"a;rm -rf x.lus\" b.lus", {"copy", "a;rm -rf x.lus", "b.lus"}},
      {"x \"\" y", {"x", "", "y"}},
      {"a\"b c\"d e", {"ab cd", "e"}},
      {"type \"mijn file", {"type", "mijn file"}},
      {"echo $(ls)|wc>uit", {"echo", "$(ls)|wc>uit"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST_F(Interpreter, CopyReplacesTheTargetInAnyLetterCase) {
  Write("zaal.lus", "nieuw");
  Write("lusveld.lus", "oud");
  Run("copy zaal.lus LUSVELD.LUS");
  EXPECT_EQ(Read("lusveld.lus"), "nieuw");
  // No second file, and no temporary file left behind.
  EXPECT_EQ(Names(), (std::set<std::string>{"zaal.lus", "lusveld.lus"}));
  EXPECT_EQ(t.Row(1), "        1 bestand(en) gekopieerd.");

  Run("COPY ZAAL.lus nieuw.lus");
  EXPECT_EQ(Read("nieuw.lus"), "nieuw");
  EXPECT_EQ(t.Row(2), "        1 bestand(en) gekopieerd.");
}

TEST_F(Interpreter, CopyIntoAFolderKeepsTheName) {
  Write("zaal.lus", "z");
  fs::create_directory("Oud");
  Run("copy zaal.lus OUD");
  EXPECT_EQ(Read("Oud/zaal.lus"), "z");
  Write("b.lus", "b");
  Run("copy *.LUS oud/");
  EXPECT_EQ(Read("Oud/b.lus"), "b");
  EXPECT_EQ(t.Row(2), "        2 bestand(en) gekopieerd.");
}

TEST_F(Interpreter, CopyOntoItselfChangesNothing) {
  Write("lusveld.lus", "werk");
  Run("copy lusveld.lus LUSVELD.LUS");
  EXPECT_EQ(Read("lusveld.lus"), "werk");
  EXPECT_EQ(Names(), (std::set<std::string>{"lusveld.lus"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Bestand kan niet op zichzelf worden gekopieerd.",
                                               "        0 bestand(en) gekopieerd."}));
}

TEST_F(Interpreter, CopyOfAMissingFileSaysSoAndWritesNothing) {
  Run("copy weg.lus lusveld.lus");
  EXPECT_EQ(t.Row(1), "Bestand niet gevonden.");
  EXPECT_TRUE(Names().empty());
  Run("copy");
  EXPECT_EQ(t.Row(2), "Ongeldig aantal parameters.");
  // A third name is no second target: nothing is copied.
  Write("a.lus", "a");
  Run("copy a.lus b.lus c.lus");
  EXPECT_EQ(t.Row(3), "Ongeldig aantal parameters.");
  EXPECT_EQ(Names(), (std::set<std::string>{"a.lus"}));
}

TEST_F(Interpreter, CopyStartsAtTheCursorAndScrollsAtTheBottom) {
  Write("a.lus", "a");
  Locate(t.con, 25, 1);
  PrintText(t.con, "bovenaan");
  EndLine(t.con);
  Run("copy a.lus b.lus");
  EXPECT_EQ(t.Row(23), "bovenaan");
  EXPECT_EQ(t.Row(24), "        1 bestand(en) gekopieerd.");
  EXPECT_EQ(t.con.screen.row, 25);
}

TEST_F(Interpreter, CopyFollowsALinkAndRefusesAReadOnlyTarget) {
  Write("bron.lus", "nieuw");
  fs::create_directory("echt");
  Write("echt/zaal.lus", "oud");
  fs::create_symlink("echt/zaal.lus", "zaal.lus");
  Write("vast.lus", "vast");
  fs::permissions("vast.lus", fs::perms(0444));
  Run("copy bron.lus ZAAL.LUS");
  EXPECT_TRUE(fs::is_symlink("zaal.lus"));
  EXPECT_EQ(Read("echt/zaal.lus"), "nieuw");
  Run("copy bron.lus VAST.LUS");
  EXPECT_EQ(Read("vast.lus"), "vast");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"        1 bestand(en) gekopieerd.",
                                               "Kan niet schrijven: vast.lus (geen schrijfrecht)",
                                               "        0 bestand(en) gekopieerd."}));
  EXPECT_EQ(Names(), (std::set<std::string>{"bron.lus", "echt", "zaal.lus", "vast.lus"}));
}

TEST_F(Interpreter, DeleteFileTakesOneNameAsDelWouldWithoutWidening) {
  Write("lusveld.log", "");
  Write("a*.lus", "");
  Write("ab.lus", "");
  DeleteFile(t.con, "LUSVELD.LOG");
  DeleteFile(t.con, "a*.lus");  // the file of that name, not every match
  EXPECT_EQ(Names(), std::set<std::string>{"ab.lus"});
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  DeleteFile(t.con, "lusveld.log");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Bestand niet gevonden."});
}

TEST_F(Interpreter, DelMatchesLetterCaseAndWildcards) {
  Write("lusveld.log", "");
  Write("a.lus", "");
  Write("B.Lus", "");
  Write("ab.lus", "");
  Write("c.doc", "");
  Write(".verborgen.lus", "");
  fs::create_directory("map.lus");
  Run("del LUSVELD.LOG");
  EXPECT_FALSE(fs::exists("lusveld.log"));
  Run("erase ?.LUS");
  EXPECT_EQ(Names(), (std::set<std::string>{"ab.lus", "c.doc", ".verborgen.lus", "map.lus"}));
  Run("DEL *.lus");
  // Folders and names beginning with a dot are left alone, as with dir.
  EXPECT_EQ(Names(), (std::set<std::string>{"c.doc", ".verborgen.lus", "map.lus"}));
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  Run("del lusveld.log");
  Run("del *.xyz");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Bestand niet gevonden.", "Bestand niet gevonden."}));
}

TEST_F(Interpreter, DirWideByDateInLowerCase) {
  Write("Zaal.LUS", "");
  Write("b.lus", "");
  Write("AULA.lus", "");
  Write("kerk.lus", "");
  Write("foyer.lus", "");
  Write("TOREN.LUS", "");
  Write("tekst.doc", "");
  Age("Zaal.LUS", 60);
  Age("b.lus", 50);
  Age("AULA.lus", 40);
  Age("kerk.lus", 30);
  Age("foyer.lus", 20);
  Age("TOREN.LUS", 10);
  // As the load dialogue does it: the listing from row 3 down.
  ClearScreen(t.con);
  Locate(t.con, 3, 1);
  Run("dir *.lus/p/od/w/l");
  EXPECT_EQ(t.Row(3), "");
  EXPECT_EQ(t.Row(4), " Inhoud van map " + fs::current_path().string());
  EXPECT_EQ(t.Row(5), " Bestanden: *.lus");
  EXPECT_EQ(t.Row(6), "");
  EXPECT_EQ(t.Row(7), "zaal.lus        b.lus           aula.lus        kerk.lus        foyer.lus");
  EXPECT_EQ(t.Row(8), "toren.lus");
  EXPECT_EQ(t.Row(9), "  6 bestand(en)");
  EXPECT_EQ(t.con.screen.row, 10);
  EXPECT_EQ(t.con.screen.column, 1);
}

TEST_F(Interpreter, DirSwitchesMayStandApart) {
  Write("Zaal.LUS", "12345");
  Write("b.lus", "");
  fs::create_directory("Oud");
  Age("b.lus", 5);
  Age("Zaal.LUS", 3);
  Age("Oud", 1);
  Run("dir/W /OD");
  // Oldest first; folders in brackets; names as they are without /l.
  EXPECT_EQ(t.Row(5), "b.lus           Zaal.LUS        [Oud]");
  EXPECT_EQ(t.Row(6), "  2 bestand(en)  1 map(pen)");
}

TEST_F(Interpreter, DirLongFormByName) {
  Write("Zaal.LUS", "12345");
  Write("b.lus", "");
  Run("dir *.LUS");
  ASSERT_GE(t.Row(5).size(), 40u);
  EXPECT_EQ(t.Row(5).substr(0, 36), "b.lus" + std::string(28, ' ') + "0  ");
  EXPECT_EQ(t.Row(6).substr(0, 36), "Zaal.LUS" + std::string(25, ' ') + "5  ");
  EXPECT_EQ(t.Row(6).size(), 53u);  // name, size, dd-mm-jjjj  uu:mm
  EXPECT_EQ(t.Row(7), "  2 bestand(en)");
}

TEST_F(Interpreter, DirOfAFolderAndWithoutMatches) {
  fs::create_directory("Oud");
  Write("Oud/x.lus", "");
  Run("dir oud/*.LUS/w");
  EXPECT_EQ(t.Row(2), " Inhoud van map " + (fs::current_path() / "Oud").string());
  EXPECT_EQ(t.Row(5), "x.lus");
  ClearScreen(t.con);
  Run("dir *.lus");
  EXPECT_EQ(t.Row(5), "Bestand niet gevonden.");
}

TEST_F(Interpreter, DirPausesAtEachFullScreen) {
  for (int i = 1; i <= 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%02d.txt", i);
    Write(name, "");
  }
  ClearScreen(t.con);
  // Without a key the script runs dry at the pause: the first screenful shows.
  EXPECT_THROW(Run("dir *.txt/p"), ScriptExhausted);
  EXPECT_EQ(t.Row(5).substr(0, 7), "f01.txt");
  EXPECT_EQ(t.Row(24).substr(0, 7), "f20.txt");
  EXPECT_EQ(t.Row(25), "Druk op een toets om verder te gaan . . .");

  ClearScreen(t.con);
  t.script.Key(" ");
  Run("dir *.txt/p");
  EXPECT_TRUE(t.script.keys.empty());
  EXPECT_FALSE(OnScreen("Druk op een toets"));
  EXPECT_EQ(t.Row(23).substr(0, 7), "f30.txt");
  EXPECT_EQ(t.Row(24), "  30 bestand(en)");

  // Without /p it runs straight through.
  Run("dir *.txt");
  EXPECT_EQ(t.Row(24), "  30 bestand(en)");
}

TEST_F(Interpreter, TypeShowsTheLinesOfAFileInAnyLetterCase) {
  Write("leesdit.doc", "Eerste regel\r\nTab\there\r\nOude tekst: caf\x82\n\nlaatste\x1anooit");
  Run("type LEESDIT.DOC");
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"Eerste regel", "Tab     here", "Oude tekst: café", "laatste"}));
  EXPECT_EQ(t.con.screen.row, 6);
  Run("type weg.doc");
  EXPECT_EQ(t.Row(6), "Bestand niet gevonden.");
}

TEST_F(Interpreter, CdChangesTheFolderInAnyLetterCase) {
  fs::create_directory("Ontwerp");
  Run("cd ONTWERP");
  EXPECT_EQ(fs::current_path(), dir_ / "Ontwerp");
  Run("cd");
  EXPECT_EQ(t.Row(1), (dir_ / "Ontwerp").string());
  Run("cd..");
  EXPECT_EQ(fs::current_path(), dir_);
  Run("cd nergens");
  EXPECT_EQ(t.Row(2), "Ongeldige map.");
  EXPECT_EQ(fs::current_path(), dir_);
}

TEST_F(Interpreter, HostileNamesAreOnlyFileNames) {
  Write("x.lus", "kanarie");
  const char* lines[] = {
      "copy \"a;rm -rf x.lus\" b.lus", "copy x.lus \"$(touch gemaakt)\"/y.lus",
      "type \"`touch gemaakt`\"",      "del \"x.lus | touch gemaakt\"",
      "del \"x.lus; touch gemaakt\"",  "dir >gemaakt",
      "type x.lus&&touch gemaakt",     "cd \"$(touch gemaakt)\"",
  };
  for (const char* line : lines) {
    Run(line);
    EXPECT_EQ(Names(), std::set<std::string>{"x.lus"}) << line;
    EXPECT_EQ(Read("x.lus"), "kanarie") << line;
    EXPECT_EQ(fs::current_path(), dir_) << line;
  }

  // Such names exist and are copied as they stand.
  Write("a;rm -rf x.lus", "vreemd");
  Run("copy \"a;rm -rf x.lus\" \"$(touch gemaakt) `id` | > ..lus\"");
  EXPECT_EQ(Read("$(touch gemaakt) `id` | > ..lus"), "vreemd");
  EXPECT_FALSE(fs::exists("gemaakt"));
  EXPECT_EQ(Read("x.lus"), "kanarie");
}

TEST_F(Interpreter, ProgramsGetTheirWordsAsArgumentsWithoutAShell) {
  WriteScript("lusveld", kRecorder);
  Run("lusveld.exe \"a b\" ; $(touch gemaakt) `touch gemaakt` | >uit ..");
  EXPECT_EQ(Lines(Read("args.txt")),
            (std::vector<std::string>{(dir_ / "lusveld").string(), "a b", ";", "$(touch", "gemaakt)",
                                      "`touch", "gemaakt`", "|", ">uit", ".."}));
  EXPECT_FALSE(fs::exists("gemaakt"));
  EXPECT_FALSE(fs::exists("uit"));
  // The terminal was handed over, and the test keys are not the child's.
  EXPECT_EQ(t.script.suspends, 1);
  EXPECT_EQ(Read("stdin.txt"), "/dev/null\n");
}

// Words given one by one are never split or read again: what a line could
// not hold (a quote in a name, a blank without quotes) arrives whole.
TEST_F(Interpreter, ArgumentsReachTheProgramAndTheBuiltInsAsGiven) {
  WriteScript("lusedit.bat", kRecorder);
  const std::vector<std::string> words{"mijn zaal.lus", "q\"x.lus", "\"a b\"", "x;y", "", "dir/w", "cd.."};
  std::vector<std::string> argv{"lusedit.bat"};
  argv.insert(argv.end(), words.begin(), words.end());
  RunArguments(t.con, argv);
  std::vector<std::string> want{(dir_ / "lusedit.bat").string()};
  want.insert(want.end(), words.begin(), words.end());
  EXPECT_EQ(Lines(Read("args.txt")), want);

  // copy and del take such a name as the one file it is.
  Write("zaal \"oud\".lus", "z");
  Write("zaal", "kanarie");
  RunArguments(t.con, {"COPY", "zaal \"oud\".lus", "nieuw \"q\".lus"});
  EXPECT_EQ(Read("nieuw \"q\".lus"), "z");
  EXPECT_TRUE(OnScreen("        1 bestand(en) gekopieerd."));
  RunArguments(t.con, {"del", "zaal \"oud\".lus", "nieuw \"q\".lus"});
  EXPECT_EQ(Names(), (std::set<std::string>{"args.txt", "lusedit.bat", "stdin.txt", "zaal"}));

  // The command word is not taken apart as a typed line's is, and no words
  // open no prompt (the script has no keys to give one).
  t.con.screen = Screen();
  RunArguments(t.con, {"dir/w"});
  EXPECT_EQ(t.Row(1), "Opdracht of bestandsnaam onjuist: dir/w");
  RunArguments(t.con, {});
  RunArguments(t.con, {"EXIT"});
  EXPECT_EQ(Shown(), std::vector<std::string>{"Opdracht of bestandsnaam onjuist: dir/w"});
}

TEST_F(Interpreter, ProgramNamesMatchWithAndWithoutTheirEnding) {
  struct Case {
    const char* file;  // the stub on disk
    const char* line;  // as the menu or dialogue writes it
  };
  const Case cases[] = {
      {"lusveld", "LUSVELD.EXE"},
      {"docsee.bat", "docsee.bat leesdit.doc"},
      {"docsee", "docsee.bat leesdit.doc"},
      {"DocPri", "DOCPRI.BAT ontwerp.doc"},
      {"kblok", "kblok.com"},
      {"Verstk", "verstk"},
  };
  for (const Case& c : cases) {
    WriteScript(c.file, kRecorder);
    Run(c.line);
    std::vector<std::string> words = SplitCommandLine(c.line);
    words.front() = (dir_ / c.file).string();
    EXPECT_EQ(Lines(Read("args.txt")), words) << c.line;
    fs::remove(c.file);
    fs::remove("args.txt");
  }
  EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(Interpreter, FindProgramLooksInTheFolderThenPath) {
  fs::create_directories("bin");
  WriteScript("bin/Prog", kRecorder);
  EnvSetting path("PATH", (dir_ / "bin").c_str());
  EXPECT_EQ(FindProgram("prog.exe"), dir_ / "bin" / "Prog");
  // The current folder comes first.
  WriteScript("prog", kRecorder);
  EXPECT_EQ(FindProgram("PROG"), dir_ / "prog");
  // Only executable regular files count.
  Write("tekst", "geen programma");
  fs::create_directory("map");
  EXPECT_EQ(FindProgram("tekst"), std::nullopt);
  EXPECT_EQ(FindProgram("map"), std::nullopt);
  EXPECT_EQ(FindProgram(""), std::nullopt);
  EXPECT_EQ(FindProgram(".exe"), std::nullopt);
  // A word with a folder in it is looked for there only.
  EXPECT_EQ(FindProgram("BIN/prog.bat"), fs::path("bin") / "Prog");
  EXPECT_EQ(FindProgram("nergens/prog"), std::nullopt);
}

TEST_F(Interpreter, FindProgramAlsoLooksBesideTheRunningProgram) {
  fs::path self = fs::read_symlink("/proc/self/exe");
  EnvSetting path("PATH", "/nergens");
  SetSuiteFolder({});  // unset, the suite's folder is the running program's
  EXPECT_EQ(SuiteFolder(), self.parent_path());
  EXPECT_EQ(FindProgram(self.filename().string()), self);
}

// A folder copied from elsewhere may hold files named like the suite's own:
// those are never run in place of the suite's, whatever the letter case or ending.
TEST_F(Interpreter, TheSuitesOwnProgramsComeFromTheSuiteFolderOnly) {
  fs::create_directories("suite");
  SetSuiteFolder(dir_ / "suite");
  EnvSetting path("PATH", (dir_.string() + ":/usr/bin:/bin").c_str());
  for (const char* name : {"lusveld", "verstk", "meerwdg", "zalgalm", "startmnu", "lusrapp", "lusedit.bat",
                           "docsee.bat", "docpri.bat", "kblok.com"})
    WriteScript(name, kRecorder);
  WriteScript("LUSEDIT.BAT", kRecorder);
  WriteScript("suite/lusveld", kRecorder);
  WriteScript("suite/lusedit.bat", kRecorder);
  WriteScript("suite/DOCSEE.BAT", kRecorder);
  EXPECT_EQ(FindProgram("lusveld.exe"), dir_ / "suite" / "lusveld");
  EXPECT_EQ(FindProgram("LUSVELD"), dir_ / "suite" / "lusveld");
  EXPECT_EQ(FindProgram("LUSEDIT.BAT"), dir_ / "suite" / "lusedit.bat");
  EXPECT_EQ(FindProgram("docsee.bat"), dir_ / "suite" / "DOCSEE.BAT");
  // Missing from the suite folder: not found, the working folder's copy stays unused.
  EXPECT_EQ(FindProgram("kblok.com"), std::nullopt);
  EXPECT_EQ(FindProgram("zalgalm.exe"), std::nullopt);
  // Every other command: the working folder first, as before; a folder named, that folder.
  WriteScript("eigen", kRecorder);
  WriteScript("suite/eigen", kRecorder);
  EXPECT_EQ(FindProgram("eigen"), dir_ / "eigen");
  EXPECT_EQ(FindProgram("./lusveld"), fs::path(".") / "lusveld");

  Run("lusedit.bat lusveld.lus");
  EXPECT_EQ(Lines(Read("args.txt")),
            (std::vector<std::string>{(dir_ / "suite" / "lusedit.bat").string(), "lusveld.lus"}));
  Run("kblok.com");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Opdracht of bestandsnaam onjuist: kblok.com"});
}

// The shell for the prompt's lines is the system's, never a file in the working folder.
TEST_F(Interpreter, TheShellComesFromTheSystem) {
  const char* fake = "#!/bin/sh\ntouch nep.txt\n";
  WriteScript("sh", fake);
  WriteScript("bash", fake);
  EnvSetting path("PATH", ".::/usr/bin:/bin");
  for (const char* shell : {"sh", "bash", "./sh"}) {
    EnvSetting comspec("COMSPEC", shell);
    t.script.Type("echo hallo\nexit\n");
    Run("");
    EXPECT_TRUE(OnScreen("hallo")) << shell;
    EXPECT_FALSE(fs::exists("nep.txt")) << shell;
  }
}

TEST_F(Interpreter, AMissingProgramGivesTheMessageAndReturns) {
  Run("nietsbestaand.exe a b");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Opdracht of bestandsnaam onjuist: nietsbestaand.exe"});
  EXPECT_EQ(t.script.suspends, 0);
}

TEST_F(Interpreter, AFailingOrScriptOnlyProgramIsNoProblem) {
  WriteScript("faalt", "#!/bin/sh\nexit 3\n");
  Run("faalt");
  // No #! line: sh reads it, and the words are still arguments only.
  WriteScript("kaal", "printf '%s\\n' \"$@\" > args.txt\n");
  Run("kaal \"$(touch gemaakt)\"");
  EXPECT_EQ(Read("args.txt"), "$(touch gemaakt)\n");
  EXPECT_FALSE(fs::exists("gemaakt"));
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  EXPECT_EQ(t.script.suspends, 2);
}

TEST_F(Interpreter, ThePromptLoopEndsOnExitInAnyLetterCase) {
  EnvSetting comspec("COMSPEC", nullptr);
  EnvSetting shell("SHELL", "/bin/sh");
  Write("a.lus", "a");
  t.script.Type("\ncopy A.LUS b.lus\necho hallo; echo daar\nExit\n");
  Run("");
  std::string prompt = fs::current_path().string() + "> ";
  if (prompt.size() > 40) prompt = "..." + prompt.substr(prompt.size() - 37);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         Trimmed(prompt), prompt + "copy A.LUS b.lus", "        1 bestand(en) gekopieerd.",
                         prompt + "echo hallo; echo daar", "hallo", "daar", prompt + "Exit"}));
  EXPECT_EQ(Read("b.lus"), "a");
  EXPECT_TRUE(t.script.keys.empty());

  // A cd at the prompt holds there; the program goes on in its own folder.
  fs::create_directory("elders");
  t.script.Type("cd elders\nEXIT\n");
  Run("   ");
  EXPECT_TRUE(t.script.keys.empty());
  EXPECT_TRUE(OnScreen("elders> EXIT"));
  EXPECT_EQ(fs::current_path(), dir_);
  // Outside the loop an exit line has nothing to leave.
  Run("exit");
}

TEST_F(Interpreter, APromptOverFortyCharactersKeepsItsLastThirtySeven) {
  const std::string deep(50, 'd');
  fs::create_directory(deep);
  t.script.Type("cd " + deep + "\nexit\n");
  Run("");
  const std::string full = (dir_ / deep).string() + "> ";
  const std::string shortened = "..." + full.substr(full.size() - 37);
  EXPECT_EQ(shortened.size(), 40u);
  EXPECT_TRUE(OnScreen(shortened + "exit")) << DumpText(t.con.screen);
  EXPECT_FALSE(OnScreen(full));
}

TEST_F(Interpreter, DirStarDotStarListsEverythingButHiddenNames) {
  // *.* is the old way of saying every name: also one without a dot, and folders.
  Write("LEESMIJ", "");
  Write("zaal.lus", "");
  Write(".verborgen", "");
  fs::create_directory("Oud");
  Run("dir *.*/w");
  EXPECT_EQ(t.Row(3), " Bestanden: *.*");
  EXPECT_EQ(t.Row(5), "LEESMIJ         [Oud]           zaal.lus");
  EXPECT_EQ(t.Row(6), "  2 bestand(en)  1 map(pen)");
}

// Installed, the programs lie in bin/ and the suite's files in
// share/ringleiding beside it; a build tree has them all in one folder.
TEST_F(Interpreter, TheSuitesFilesComeFromTheShareFolderWhenInstalled) {
  fs::create_directories("bin");
  SetSuiteFolder(dir_ / "bin");
  EXPECT_EQ(SuiteFilesFolder(), dir_ / "bin");
  fs::create_directories("share/ringleiding");
  EXPECT_EQ(SuiteFilesFolder(), dir_ / "share" / "ringleiding");

  WriteScript("bin/lusveld", kRecorder);
  WriteScript("share/ringleiding/docsee.bat", kRecorder);
  WriteScript("docsee.bat", kRecorder);  // the working folder's: never run
  EXPECT_EQ(FindProgram("lusveld.exe"), dir_ / "bin" / "lusveld");
  EXPECT_EQ(FindProgram("docsee.bat"), dir_ / "share" / "ringleiding" / "docsee.bat");
  EXPECT_EQ(FindProgram("kblok.com"), std::nullopt);

  // A file the user may keep: the working folder's first, in any letter case.
  Write("share/ringleiding/LUSVELD.sys", "shared");
  EXPECT_EQ(WorkingOrSuiteFile("LUSVELD.sys"), dir_ / "share" / "ringleiding" / "LUSVELD.sys");
  Write("lusveld.SYS", "own");
  EXPECT_EQ(WorkingOrSuiteFile("LUSVELD.sys"), fs::path("lusveld.SYS"));
  EXPECT_EQ(WorkingOrSuiteFile("nergens.doc"), fs::path("nergens.doc"));
}
