// The command loop and its command table.
#include "lusveld/commands/commandloop.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/screen.h"
#include "console/textfile.h"
#include "lusveld/commands/dialogues.h"
#include "lusveld/commands/logfile.h"
#include "lusveld/commands/pointquery.h"
#include "lusveld/commands/settings.h"
#include "lusveld/commands/shell.h"
#include "lusveld/commands/startup.h"
#include "lusveld/commands/title.h"
#include "lusveld/engine/computation.h"
#include "lusveld/engine/design.h"
#include "lusveld/engine/loopfile.h"

namespace lusveld {

namespace {

constexpr std::string_view kPrompt = "<functie>,<PrintScreen>,<ampère> : ";
constexpr std::string_view kMalformed = "FOUT; opnieuw";
constexpr std::string_view kNoValue = "fout; opnieuw";
// A blank, the keyboard's top row and punctuation, the capitals in keyboard
// order: a text found in here from its second character on is no command.
constexpr std::string_view kRejected =
    " !@#$%^&*()_+=|\\{[}]:;'<>?/~`QWERTYUIOPASDFGHJKLZXCVBNM";
constexpr std::array<std::string_view, 14> kCommandWords = {
    "mam", "max", "pnt", "h", "ted", "abs", "nor", "load", "rot", "shell", "save", "new", "stop", "join"};
constexpr float kHintTolerance = 0.015f;  // A
constexpr std::string_view kNoJoinYet =
    "NOG GEEN join MOGELIJK. START 1e LUS MET OPDRACHT load. Tekening afmaken.";
constexpr std::string_view kStopUnsaved = "Stoppen zonder opslaan j/n : ";
constexpr std::string_view kYes = " jJyY";
constexpr std::string_view kSaved = "lusveld.log   gedaan.              ";

bool IsCommandWord(const std::string& text) {
  for (std::string_view w : kCommandWords)
    if (text == w) return true;
  return false;
}

// The title screen again with the message below it, ready for the prompt.
void Refuse(Lusveld& lv, std::string_view message) {
  ShowTitleScreen(lv);
  con::Locate(lv.con, 23, 1);
  con::PrintLine(lv.con, message);
}

bool NearlySame(float a, float b) { return std::fabs(std::fabs(a) - std::fabs(b)) < kHintTolerance; }

// What a command that may fail half way changes: taken before, put back when
// it fails, so that the design in memory is the one of before.
struct Snapshot {
  DesignState design;
  LoopTable loop;
  MeasuringField field;
  ResultsTable results;
  GridExtremes extremes;
  ComputationState computation;
};

std::unique_ptr<Snapshot> Take(const Lusveld& lv) {
  return std::make_unique<Snapshot>(
      Snapshot{lv.design, lv.loop, lv.field, lv.results, lv.extremes, lv.computation});
}

void PutBack(Lusveld& lv, const Snapshot& s) {
  lv.design = s.design;
  lv.loop = s.loop;
  lv.field = s.field;
  lv.results = s.results;
  lv.extremes = s.extremes;
  lv.computation = s.computation;
}

// The save row: the dialogue, the working file and the chosen one, the log,
// and the confirmation on row 24, or the one line of a write that failed. A
// failed write keeps the old file (it is written beside it and renamed) and
// the program goes on at the prompt with the design in memory.
void Save(Lusveld& lv) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  RunSaveDialogue(lv);
  ShowTitleScreen(lv);
  try {
    WriteLoopFile(lv, kLoopFileName.string());
  } catch (const con::FileFailure& failure) {
    ShowWriteFailure(lv, failure);
    return;
  }
  // A name the file system refuses (a folder, no such folder, no right to
  // write) must not keep the log from being written.
  std::optional<con::FileFailure> refused;
  try {
    WriteLoopFile(lv, d.loopFileName);
  } catch (const con::FileFailure& failure) {
    refused = failure;
    d.loopFileName.clear();
  }
  try {
    WriteLog(lv);
  } catch (const con::FileFailure& failure) {
    ShowWriteFailure(lv, failure);
    return;
  }
  if (refused) {
    ShowWriteFailure(lv, *refused);
    return;
  }
  con::Locate(c, 24, 1);
  con::PrintText(c, d.commandWord);
  con::NextZone(c);
  con::PrintText(c, kLoopFileName.string());
  con::NextZone(c);
  con::PrintText(c, d.loopFileName);
  con::NextZone(c);
  con::PrintText(c, kSaved);
}

// stop: the log, then the end. When the log cannot be written the design
// would be lost with the program: the user is asked once whether to stop
// all the same; any other answer goes back to the prompt.
void Stop(Lusveld& lv) {
  try {
    WriteLog(lv);
  } catch (const con::FileFailure& failure) {
    ShowWriteFailure(lv, failure);
    con::Console& c = lv.con;
    con::Locate(c, 23, 1);
    con::PrintText(c, std::string(79, ' '));
    con::Locate(c, 23, 1);
    const std::string answer = con::InputTexts(c, kStopUnsaved, 1)[0];
    con::Locate(c, 23, 1);
    con::PrintText(c, std::string(79, ' '));
    if (answer.empty() || kYes.find(answer) == std::string_view::npos) return;
  }
  throw con::ProgramExit{0};
}

}  // namespace

void ReadCommand(Lusveld& lv) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  for (;;) {
    con::Locate(c, 23, 37);
    // A current may be typed with the decimal comma ("1,5"); any other comma is a fault.
    const std::vector<std::string> items =
        con::ParseTexts(con::WithDecimalPoint(con::InputText(c, kPrompt)), 2);
    std::string text = items[0];
    const std::string& extra = items[1];
    if (text == "STOP" || text == "S" || text == "s") text = "stop";
    const std::size_t at = kRejected.find(text);
    if ((at != std::string_view::npos && at >= 1) || !extra.empty()) {
      Refuse(lv, kMalformed);
      continue;
    }
    con::Locate(c, 23, 1);
    con::PrintLine(c, std::string(79, ' '));
    d.commandWord = text;
    if (text == "beep") {
      d.commandGiven = true;
      return;
    }
    d.commandGiven = IsCommandWord(text);
    if (!d.commandGiven && !text.empty()) {
      const float value = con::ParseNumbers(text, 1)[0];
      if (value == 0) {
        Refuse(lv, kNoValue);
        continue;
      }
      d.current = value;
    }
    return;
  }
}

void RunCommandPass(Lusveld& lv) {
  DesignState& d = lv.design;
  ReadCommand(lv);
  d.searchHint = !(NearlySame(d.current, d.lastMaxCurrent) || NearlySame(d.current, d.lastMamCurrent));
  if (!d.commandGiven) {
    RunFieldComputation(lv);
    return;
  }
  const std::string word = d.commandWord;
  if (word == "stop") {
    Stop(lv);
    return;
  }
  if (word == "join" && lv.results.resultsMode != ResultsMode::complete) {
    // Over whatever stood on row 24 before (the read message, say).
    con::Locate(lv.con, 24, 1);
    con::PrintText(lv.con, std::string(79, ' '));
    con::Locate(lv.con, 24, 1);
    con::PrintText(lv.con, kNoJoinYet);
    return;
  }
  if (word == "join") {
    d.current = 1;
    if (RunLoadOrJoinDialogue(lv)) {
      if (!ReadLoopFileAndLog(lv)) return;
      if (CheckLogTable(lv) != Outcome::done) return;
      d.tedAllowed = false;
      d.heightAllowed = false;
      d.rotateAllowed = false;
    } else {
      // No name, nothing joined: the complete table stays as it is. Reading
      // the working file again would clear its marks but keep its fields,
      // and the pass would then add the last loop a second time.
      lv.computation.firstComputation = true;
    }
    d.searchHint = false;
    d.commandWord = "max";
  }
  if (word == "load") {
    // A working file that does not read (the dialogue refuses any other such
    // file) leaves the design and its table as they were: a table of zeros
    // that counted as valid would be saved as the log the next start reuses.
    const std::unique_ptr<Snapshot> before = Take(lv);
    d.current = 1;
    InitialiseDesign(lv);
    RunLoadOrJoinDialogue(lv);
    if (!ReadLoopFileAndLog(lv)) {
      PutBack(lv, *before);
      return;
    }
    if (CheckLogTable(lv) != Outcome::done) return;
    d.searchHint = false;
    d.commandWord = "max";
  }
  if (word == "rot") {
    if (!d.rotateAllowed) return;
    const float noted = d.current;
    const std::unique_ptr<Snapshot> before = Take(lv);
    if (!RotateDrawing(lv)) {
      RunFieldComputation(lv);  // says there is no loop to turn
      return;
    }
    try {
      WriteLoopFile(lv, kLoopFileName.string());
    } catch (const con::FileFailure& failure) {
      // The file keeps the drawing as it was; so does the memory.
      PutBack(lv, *before);
      ShowWriteFailure(lv, failure);
      return;
    }
    if (!ReadLoopFileAndLog(lv)) return;
    if (CheckLogTable(lv) != Outcome::done) return;
    d.current = noted;
    RunFieldComputation(lv);
    return;
  }
  if (word == "abs" || word == "nor") {
    SetFieldSignMode(lv);
    return;
  }
  if (word == "new" && RunNewCommand(lv) != Outcome::done) return;
  // new goes on here with the word max.
  if (d.commandWord == "max") {
    if (RunFieldComputation(lv) == Outcome::abandoned) return;
    d.lastMaxCurrent = d.current;
    return;
  }
  if (word == "mam") {
    if (RunFieldComputation(lv) == Outcome::abandoned) return;
    d.lastMamCurrent = d.current;
    return;
  }
  if (word == "h") {
    if (!d.heightAllowed) return;
    AskHeightAndCounterField(lv);
    // h never searches; the figures of the present current are taken anew, or
    // a changed counter-field would be drawn beside the old mean and percentage.
    d.commandGiven = false;
    RunFieldComputation(lv);
    return;
  }
  if (word == "ted") {
    if (!d.tedAllowed) return;
    RunLoopEditor(lv);
    if (!ReadLoopFileAndLog(lv)) return;
    if (CheckLogTable(lv) != Outcome::done) return;
    RunFieldComputation(lv);
    return;
  }
  if (word == "pnt") {
    RunPointQuery(lv);
    return;
  }
  if (word == "shell") {
    RunShell(lv);
    return;
  }
  if (word == "save") {
    if (d.tableValid) Save(lv);
    return;
  }
  if (word == "beep") ToggleBeep(lv);
}

void RunCommandLoop(Lusveld& lv) {
  for (;;) RunCommandPass(lv);
}

}  // namespace lusveld
