// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the rectangle generator and the new command.
#include "lusveld/commands/startup.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "console/files/textfile.h"
#include "console/screen/screen.h"
#include "console/shell/interpreter.h"
#include "fieldengine/design.h"
#include "fieldengine/loopfile.h"
#include "fieldengine/map.h"
#include "lusveld/commands/commandline.h"
#include "lusveld/commands/commandloop.h"
#include "lusveld/commands/computation.h"
#include "lusveld/commands/dialogues.h"
#include "lusveld/commands/enginescreen.h"
#include "lusveld/commands/logfile.h"
#include "lusveld/commands/settings.h"
#include "lusveld/commands/shell.h"
#include "lusveld/commands/title.h"

namespace lusveld {

namespace {

// Row 3 carries our credit before its closing frame; all but the first line
// are 79 characters.
constexpr std::array<std::string_view, 7> kGeneratorBanner = {
    "    LUSVELD.EXE",
    "▒▒▒ Berekening van veldsterkte en stroomsterkte in een rechthoekige ring-   ▒▒▒",
    "▒W▒ leiding. Documentatie zie LUSVELD.DOC.                         Lussuite ▒▒▒",
    "▒B▒ In dit gedeelte wordt met de breedte en lengte van de rechthoekige      ▒▒▒",
    "▒R▒ ringleiding automatisch het lusfile LUSVELD.LUS gemaakt, met de vorige  ▒▒▒",
    "▒K▒ lusfile in LUSRESRV.LUS.   Stoelenrijen definieren met de functie ted.  ▒▒▒",
    "▒▒▒ Omtrek en stroom in verstk gebruiken.                     Stop=<stop>   ▒▒▒",
};
constexpr std::string_view kNoRectangle =
    "Als u geen rechthoekige ringleiding wilt vul dan 0 in bij breedte en lengte.";
constexpr std::string_view kWidthQuestion =
    "      Ringleiding breedte (naar rechts langs hor X as) in meters : ";
constexpr std::string_view kLengthQuestion =
    "      Ringleiding lengte  (naar boven langs vert Y as) in meters : ";
constexpr std::string_view kSwapped = "      lengte en breedte nu omgewisseld";
constexpr std::string_view kBackupName = "backup.lus";
constexpr std::string_view kCopyExample = "COPY VOORBxy.doc LUSVELD.LUS";
constexpr std::string_view kExample = "VOORBxy.doc";

constexpr float kLimit = 999;             // m: sides lie strictly between 0 and this
constexpr float kGeneratorHeight = 1.2f;  // m, logged with the rectangle

bool SideAccepted(float side) { return side > 0 && side < kLimit; }

// The working file copied to "backup.lus" (whatever its size) in files,
// before new writes over it: a copy that fails raises its failure, so that
// nothing is written over the only copy of the user's loop. A working file
// that is no regular file (a FIFO, a device) is refused for what it is.
void KeepBackup(con::FileGroup& files) {
  if (!con::FileExists(kLoopFileName)) return;  // nothing to keep
  files.Copy(kLoopFileName, std::string(kBackupName));
}

// The part of new after the loop file is in place.
Outcome ReadAndCompute(Lusveld& lv) {
  if (!ReadLoopFileAndLog(lv)) {
    // InitialiseDesign has emptied the table: it no longer belongs to any loop.
    lv.results.state = TableState::cleared;
    return Outcome::failed;
  }
  const Outcome check = CheckLogTable(lv);
  if (check != Outcome::done) return check;
  AskHeightAndCounterField(lv);
  // After Esc the table is only partly filled: the computation leaves it as
  // it found it, so the max search that follows fills it first instead of
  // choosing a current from part of the seats.
  const Outcome computed = RunFieldComputation(lv);
  if (computed == Outcome::abandoned || computed == Outcome::failed) return computed;
  // The first computation took the statistics at the present current and so
  // left commandGiven false; max follows as a command of its own, or its
  // search would stop at the first trial.
  SetCommand(lv, "max");
  lv.commandGiven = true;
  return Outcome::done;
}

// The example loop onto the working file. It is installed with the suite's
// files; one in the working folder goes first.
void CopyExample(Lusveld& lv) {
  if (!con::FileExists(std::string(kExample))) {
    const std::filesystem::path installed = con::WorkingOrSuiteFile(std::string(kExample));
    if (con::FileExists(installed) && RunCommandWords(lv.con, {"COPY", installed.string(), "LUSVELD.LUS"}))
      return;
  }
  con::RunCommand(lv.con, kCopyExample);
}

}  // namespace

void StartProgram(con::Console& c) {
  Lusveld lv(c);
  StartProgram(lv);
}

void StartProgram(Lusveld& lv) {
  lv.con.onCtrlC = AskStopWithoutSaving;
  StartDesign(lv);
  ShowTitleScreen(lv);
  LoadTranslationTable(lv, con::WorkingOrSuiteFile(kTranslationFileName));
  // The table's message (if any) stands on row 24; what follows belongs
  // directly below the title.
  con::Locate(lv.con, 8, 1);
  if (ReadLoopFileAndLog(lv) && CheckLogTable(lv) == Outcome::done) ShowFunctionHelp(lv);
  RunCommandLoop(lv);
}

float GenerateRectangle(Lusveld& lv) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  d.defaultHeight = 1.2f;
  con::ClearScreen(c);
  for (std::string_view line : kGeneratorBanner) con::PrintLine(c, line);
  con::EndLine(c);
  con::PrintLine(c, kNoRectangle);
  con::EndLine(c);
  float W = con::InputNumber(c, kWidthQuestion);
  if (!SideAccepted(W)) return W;
  float L = con::InputNumber(c, kLengthQuestion);
  if (!SideAccepted(L)) return W;
  if (L < W) {
    std::swap(W, L);
    con::PrintLine(c, kSwapped);
  }
  const float perimeter = 2 * W + 2 * L;
  const std::string log = LogRecordText({kLogShortForm, 1, perimeter, kGeneratorHeight, std::nullopt});
  const Point rectangle[] = {{0, 0}, {0, L}, {W, L}, {W, 0}, {0, 0}, {kEndX, kEndX}};
  const std::string loop = LoopText(rectangle);
  // One step: a backup, log or loop that cannot be written leaves all three
  // as they were, and the log never tells VERSTK of a loop that is not there.
  con::FileGroup files;
  KeepBackup(files);
  files.Write(kLogFileName, log);
  files.Write(kLoopFileName, loop);
  files.Commit();
  return W;
}

Outcome RunNewCommand(Lusveld& lv) {
  const float counterBefore = lv.design.counterField;
  lv.design.counterField = 0;
  float width = 0;
  try {
    width = GenerateRectangle(lv);
    // Declined (or a letter, which reads as 0): the example goes over the
    // working file, which is kept first as well.
    if (width == 0) {
      con::FileGroup backup;
      KeepBackup(backup);
      backup.Commit();
    }
  } catch (const con::FileFailure& failure) {
    // Nothing written over the working file; the design stays as it was.
    lv.design.counterField = counterBefore;
    ShowWriteFailure(lv, failure);
    return Outcome::failed;
  }
  if (width != 0) {
    StartDesign(lv);
    return ReadAndCompute(lv);
  }
  con::Locate(lv.con, 24, 1);  // what the interpreter prints stands from row 24
  CopyExample(lv);
  con::DeleteFile(lv.con, kLogFileName);
  StartDesign(lv);
  RunLoopEditor(lv);
  return ReadAndCompute(lv);
}

}  // namespace lusveld
