// SPDX-License-Identifier: GPL-3.0-or-later
// The shell command and the loop editor.
#include "lusveld/commands/shell.h"

#include <string>
#include <string_view>

#include "console/screen/screen.h"
#include "console/shell/interpreter.h"
#include "fieldengine/map.h"
#include "lusveld/commands/enginescreen.h"
#include "lusveld/commands/logfile.h"
#include "lusveld/commands/title.h"

namespace lusveld {

namespace {

constexpr std::string_view kShellNotice =
    "Type EXIT (na het 'buitenwerk') om terug naar hier in dit programma te gaan.";
constexpr std::string_view kEditLoop = "lusedit.bat lusveld.lus";
constexpr std::string_view kEditBatch = "lusedit.bat";
constexpr double kReadPause = 5;  // s: the interpreter's message before the next screen

}  // namespace

Outcome RunShell(Lusveld& lv) {
  con::Console& c = lv.con;
  // Row 24 may still hold a longer message, whose tail would follow the notice.
  con::Locate(c, 24, 1);
  con::PrintText(c, std::string(79, ' '));
  con::Locate(c, 24, 1);
  con::PrintText(c, kShellNotice);
  con::RunCommand(c, "");
  ShowTitleScreen(lv);
  LoadTranslationTable(lv, con::WorkingOrSuiteFile(kTranslationFileName));
  // Whatever the table said stands on row 24; the log check belongs below the title.
  con::Locate(c, 8, 1);
  // After shell a table that cannot be reused is emptied entirely
  // (FieldsClearedBy), so a loop joined before the shell is not kept: it has to
  // be joined again.
  if (!ReadLoopFileAndLog(lv)) return Outcome::failed;
  const Outcome outcome = CheckLogTable(lv);
  if (!IsValid(lv.results.state)) {
    // The joined fields are gone, so the design is the working loop alone: a
    // "-" or "&" left in force would negate it or drop its sign, and the
    // commands a join closed may open again.
    lv.design.joinOperation.assign(1, '+');
    lv.design.tedAllowed = lv.design.heightAllowed = lv.design.rotateAllowed = true;
  }
  return outcome;
}

void RunLoopEditor(Lusveld& lv) {
  // Without the batch the interpreter only says so, and the next screen
  // would wipe that at once: a pause lets the user read it.
  con::Console& c = lv.con;
  const bool present = con::FindProgram(kEditBatch).has_value();
  if (!present) {
    // Its message goes where the cursor stands; nothing of an older message
    // is to show behind it.
    const int row = c.screen.row, column = c.screen.column;
    con::PrintText(c, std::string(static_cast<std::size_t>(con::kCols - column), ' '));
    con::Locate(c, row, column);
  }
  con::RunCommand(c, kEditLoop);
  if (!present) con::Delay(c, kReadPause);
}

}  // namespace lusveld
