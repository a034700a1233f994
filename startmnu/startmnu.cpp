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

// Rows 9 to 23; the empty ones stay blank.
constexpr std::array<std::string_view, 15> kMenuRows = {
    "0 ONTWERP.DOC print is p 0, s 0 is zien. Menu 1..8 idem. Menunr=>programma.",
    "1 Bepaal stroom en draadlengte voor lus met 1 winding (programma functie:new).",
    "    Maak eerst voor meerhoekige lus invul-formulier voor lusfile met menu 5.",
    "2 Half-automatische stroom- en spannings- versterker berekening.",
    "3 Ontwerprapport (PDF) van de lus in de werkmap: veldbeeld en IEC-toetsing.",
    "         Aan de berekeningen is de grootst mogelijke zorg besteed.",
    "                     AUTEUR NOCH WBRK STELLEN ZICH",
    "                VERANTWOORDELIJK VOOR DE REKENRESULTATEN",
    "",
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

// One command: a program or batch file and the one document it is given, if
// any (after an option of its own, for the report's "-o").
struct Command {
  std::string_view program;  // empty: nothing is run
  std::string_view document = {};
  std::string_view option = {};
};

// The report code 3 writes, in the working folder.
constexpr int kReportCode = 3;
constexpr std::string_view kReportFile = "rapport.pdf";

// One menu code with the commands of its three columns.
struct MenuEntry {
  int code;
  Command run;
  std::array<Command, 3> see;
  std::array<Command, 3> print;
};

constexpr std::array<MenuEntry, 8> kMenuTable = {{
    {0,
     {},
     {{{"docsee.bat", "leesdit.doc"}, {"docsee.bat", "IEC118-4.doc"}, {"docsee.bat", "ontwerp.doc"}}},
     {{{"docpri.bat", "ontwerp.doc"}, {"docpri.bat", "IEC118-4.doc"}, {"docpri.bat", "leesdit.doc"}}}},
    {1, {"lusveld.exe"}, {{{"docsee.bat", "lusveld.doc"}}}, {{{"docpri.bat", "lusveld.DOC"}}}},
    {2, {"verstk.exe"}, {{{"docsee.bat", "verstk.doc"}}}, {{{"docpri.bat", "verstk.doc"}}}},
    {kReportCode,
     {"lusrapp.exe", kReportFile, "-o"},
     {{{"docsee.bat", "lusrapp.doc"}}},
     {{{"docpri.bat", "lusrapp.doc"}}}},
    {5, {"docpri.bat", "lusform.txt"}, {{{"docsee.bat", "lusform.txt"}}}, {{{"docpri.bat", "lusform.doc"}}}},
    {6, {"docpri.bat", "resform.txt"}, {{{"docsee.bat", "resform.txt"}}}, {{{"docpri.bat", "resform.doc"}}}},
    {7, {"docpri.bat", "lusveld.lus"}, {{{"docsee.bat", "lusveld.lus"}}}, {{{"docpri.bat", "voorbeel.doc"}}}},
    {8, {"zalgalm.exe"}, {{{"docsee.bat", "zalgalm.doc"}}}, {{{"docpri.bat", "zalgalm.doc"}}}},
}};

bool IsOneOf(char key, std::string_view keys) { return keys.find(key) != std::string_view::npos; }

// Row 24 blanked with 79 blanks; the cursor stays behind them.
void BlankKeyRow(con::Console& c) {
  con::Locate(c, kPromptRow, 1);
  con::PrintText(c, std::string(79, ' '));
}

std::vector<std::string> Words(const Command& command) {
  std::vector<std::string> argv{std::string(command.program)};
  if (!command.option.empty()) argv.emplace_back(command.option);
  if (!command.document.empty()) argv.emplace_back(command.document);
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
    } else if (IsOneOf(key, "01235678")) {
      BlankKeyRow(c);
      return key - '0';
    }
  }
}

// Where the report is after a run of code 3 (the file must be there and
// newer than before the run), else why none was written: the report's own
// line, cut to the row, or where to read about it when it said nothing.
std::string ReportNotice(const std::optional<std::filesystem::file_time_type>& before,
                         const std::string& failure) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path report = fs::absolute(kReportFile, ec);
  const auto after = fs::last_write_time(report, ec);
  if (ec || (before && after == *before)) {
    if (!failure.empty()) return con::FirstChars(failure, con::kCols);
    return "Geen rapport geschreven: zie lusrapp.doc (s 3).";
  }
  std::string text = "Rapport: " + report.string();
  // The end of a long path says most: its start gives way.
  if (text.size() > 79) text = "Rapport: ..." + report.string().substr(report.string().size() - 67);
  return text;
}

std::optional<std::filesystem::file_time_type> ReportTime() {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(kReportFile, ec);
  if (ec) return std::nullopt;
  return t;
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
    if (!m.seeFlag && !m.printFlag && code == kReportCode) {
      const std::optional<std::filesystem::file_time_type> before = ReportTime();
      const std::vector<std::string> argv = Words(entry.run);
      const std::string failure = m.runReport ? m.runReport(c, argv) : con::RunArgumentsKeepingError(c, argv);
      m.notice = ReportNotice(before, failure);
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
