// SPDX-License-Identifier: GPL-3.0-or-later
#include "startmnu/startmnu.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "console/text/cp437.h"

namespace startmnu {
namespace {

constexpr std::array<std::string_view, 7> kBanner = {
    "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
    "▒W▒░ ╔════╡╞════╗  S T A R T M N U                                         ░▒▒▒",
    "▒B▒░ ║ ■■ ■■ ■■ ║  STARTMNU.EXE   PC-programma om ringleiding-             ░▒▒▒",
    "▒R▒░ ║ ■■ ■■ ■■ ║                 installaties te ontwerpen.               ░▒▒▒",
    "▒K▒░ ╚══════════╝  Werkgroep Ringleidingen, uitgave van 1 maart 1996       ░▒▒▒",
    "▒▒▒░ Vereniging voor slechthorenden, Postbus 0000, Oordam. Opzet: werkgroep░▒▒▒",
    "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
};

// Rows 9 to 23.
constexpr std::array<std::string_view, 15> kMenuRows = {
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

constexpr std::string_view kPrompt = "<Esc><menu-code><p/s menu-code>▒";
constexpr int kPromptRow = 24;
constexpr int kPromptColumn = 46;
constexpr int kNoticeRow = 25;  // under the prompt: free in the menu
constexpr std::string_view kNotepad = "kblok.com";
constexpr char kCtrlC = 3;
constexpr char kCtrlN = 14;
constexpr char kEscChar = 27;

// One command: a program or batch file and its arguments, if any (the one
// document for most; the loop and its output file for the reports).
struct Command {
  std::string_view program;  // empty: nothing is run
  std::array<std::string_view, 3> arguments = {};
};

// A run that writes a file in the working folder (codes 3 and 4): where it
// went is shown under the menu afterwards, or why none came.
struct Product {
  std::string_view file;          // empty: the run column writes nothing to show
  std::string_view label = {};    // before the file's full path
  std::string_view missing = {};  // when the program neither wrote it nor said why
};

constexpr std::string_view kReportFile = "rapport.pdf";
constexpr std::string_view kPlanFile = "plan.pdf";

// One menu code with the commands of its three columns.
struct MenuEntry {
  int code;
  Command run;
  std::array<Command, 3> see;
  std::array<Command, 3> print;
  Product product = {};
};

constexpr std::array<MenuEntry, 9> kMenuTable = {{
    {0,
     {},
     {{{"docsee.bat", {"leesdit.doc"}}, {"docsee.bat", {"IEC118-4.doc"}}, {"docsee.bat", {"ontwerp.doc"}}}},
     {{{"docpri.bat", {"ontwerp.doc"}}, {"docpri.bat", {"IEC118-4.doc"}}, {"docpri.bat", {"leesdit.doc"}}}}},
    {1, {"lusveld.exe"}, {{{"docsee.bat", {"lusveld.doc"}}}}, {{{"docpri.bat", {"lusveld.DOC"}}}}},
    {2, {"verstk.exe"}, {{{"docsee.bat", {"verstk.doc"}}}}, {{{"docpri.bat", {"verstk.doc"}}}}},
    {3,
     {"lusrapp.exe", {"-o", kReportFile}},
     {{{"docsee.bat", {"lusrapp.doc"}}}},
     {{{"docpri.bat", {"lusrapp.doc"}}}},
     {kReportFile, "Rapport: ", "Geen rapport geschreven: zie lusrapp.doc (s 3)."}},
    {4,
     {"lusplan.exe", {"lusveld.lus", "-o", kPlanFile}},
     {{{"docsee.bat", {"lusplan.doc"}}}},
     {{{"docpri.bat", {"lusplan.doc"}}}},
     {kPlanFile, "Vergelijking: ", "Geen vergelijking geschreven: zie lusplan.doc (s 4)."}},
    {5,
     {"docpri.bat", {"lusform.txt"}},
     {{{"docsee.bat", {"lusform.txt"}}}},
     {{{"docpri.bat", {"lusform.doc"}}}}},
    {6,
     {"docpri.bat", {"resform.txt"}},
     {{{"docsee.bat", {"resform.txt"}}}},
     {{{"docpri.bat", {"resform.doc"}}}}},
    {7,
     {"docpri.bat", {"lusveld.lus"}},
     {{{"docsee.bat", {"lusveld.lus"}}}},
     {{{"docpri.bat", {"voorbeel.doc"}}}}},
    {8, {"zalgalm.exe"}, {{{"docsee.bat", {"zalgalm.doc"}}}}, {{{"docpri.bat", {"zalgalm.doc"}}}}},
}};

bool IsOneOf(char key, std::string_view keys) { return keys.find(key) != std::string_view::npos; }

// Row 24 blanked with 79 blanks; the cursor stays behind them.
void BlankKeyRow(con::Console& c) {
  con::Locate(c, kPromptRow, 1);
  con::PrintText(c, std::string(79, ' '));
}

std::vector<std::string> Words(const Command& command) {
  std::vector<std::string> argv{std::string(command.program)};
  for (std::string_view word : command.arguments) {
    if (!word.empty()) argv.emplace_back(word);
  }
  return argv;
}

void Run(con::Console& c, MenuState& m, const Command& command) {
  if (command.program.empty()) return;
  const std::vector<std::string> argv = Words(command);
  if (m.runCommand) {
    m.runCommand(c, argv);
  } else {
    con::RunArguments(c, argv);
  }
}

// One after the other; each command is awaited before the next starts.
void RunAll(con::Console& c, MenuState& m, const std::array<Command, 3>& commands) {
  for (const Command& command : commands) Run(c, m, command);
}

const MenuEntry& EntryFor(int code) {
  for (const MenuEntry& e : kMenuTable) {
    if (e.code == code) return e;
  }
  return kMenuTable[0];  // ReadMenuKey returns only codes of the table
}

// Where the product is after its run (the file must be there and newer than
// before the run), else why none was written: the program's own line, cut to
// the row, or where to read about it when it said nothing.
std::string ProductNotice(const Product& product,
                          const std::optional<std::filesystem::file_time_type>& before,
                          const std::string& failure) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file = fs::absolute(product.file, ec);
  const auto after = fs::last_write_time(file, ec);
  if (ec || (before && after == *before)) {
    if (!failure.empty()) return con::FirstChars(failure, con::kCols);
    return std::string(product.missing);
  }
  const std::string path = file.string();
  std::string text = std::string(product.label) + path;
  // The end of a long path says most: its start gives way.
  constexpr std::size_t kWidth = 79;
  const std::string ellipsis = "...";
  if (text.size() > kWidth) {
    const std::size_t tail = kWidth - product.label.size() - ellipsis.size();
    text = std::string(product.label) + ellipsis + path.substr(path.size() - tail);
  }
  return text;
}

std::optional<std::filesystem::file_time_type> FileTime(std::string_view name) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(name, ec);
  if (ec) return std::nullopt;
  return t;
}

}  // namespace

void DrawMenu(con::Console& c) {
  con::ClearScreen(c);
  for (std::string_view row : kBanner) con::PrintLine(c, row);
  con::EndLine(c);  // row 8 stays blank
  for (std::string_view row : kMenuRows) con::PrintLine(c, row);
}

int ReadMenuKey(con::Console& c, MenuState& m) {
  const auto redraw = [&c] {
    con::Locate(c, kPromptRow, kPromptColumn);
    con::PrintText(c, kPrompt);
  };
  for (;;) {
    m.lastKey = con::WaitForKey(c, redraw);
    // A notice under the prompt stays until the next key.
    if (!m.notice.empty()) {
      con::Locate(c, kNoticeRow, 1);
      con::PrintInRow(c, std::string(con::kCols, ' '));
      m.notice.clear();
    }
    // Function and cursor keys (two characters) mean nothing here.
    if (m.lastKey.size() != 1) continue;
    const char key = m.lastKey[0];
    if (IsOneOf(key, "sS?Hh")) {
      m.seeFlag = true;
    } else if (IsOneOf(key, "pP")) {
      m.printFlag = true;
    } else if (key == kCtrlN) {
      // The notepad is no menu code: afterwards the menu waits for the next
      // key, drawn afresh so that nothing the notepad left stays behind it.
      Run(c, m, {kNotepad});
      DrawMenu(c);
    } else if (key == kCtrlC || key == kEscChar || IsOneOf(key, "EeqQ9")) {
      BlankKeyRow(c);
      con::Locate(c, std::nullopt, 1);
      return kMenuStop;
    } else if (IsOneOf(key, "012345678")) {
      BlankKeyRow(c);
      return key - '0';
    }
  }
}

void RunMenu(con::Console& c, MenuState& m) {
  for (;;) {
    DrawMenu(c);
    if (!m.notice.empty()) {
      con::Locate(c, kNoticeRow, 1);
      con::PrintInRow(c, m.notice);  // all 80 columns, without a scroll
    }
    const int code = ReadMenuKey(c, m);
    if (code == kMenuStop) return;
    const MenuEntry& entry = EntryFor(code);
    if (!m.seeFlag && !m.printFlag && !entry.product.file.empty()) {
      const std::optional<std::filesystem::file_time_type> before = FileTime(entry.product.file);
      const std::vector<std::string> argv = Words(entry.run);
      const std::string failure = m.runReport ? m.runReport(c, argv) : con::RunArgumentsKeepingError(c, argv);
      m.notice = ProductNotice(entry.product, before, failure);
    } else if (!m.seeFlag && !m.printFlag) {
      Run(c, m, entry.run);
    } else if (m.seeFlag) {
      // With both prefixes the document is shown and the print flag stays for the next code.
      RunAll(c, m, entry.see);
      m.seeFlag = false;
    } else {
      RunAll(c, m, entry.print);
      m.printFlag = false;
    }
  }
}

void StartMenu(con::Console& c) {
  MenuState m;
  RunMenu(c, m);
}

}  // namespace startmnu
