// The command loop and its command table.
#include "lusveld/commands/commandloop.h"

#include <array>
#include <cmath>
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

// The save row: the dialogue, the working file and the chosen one, the log,
// and the confirmation on row 24.
void Save(Lusveld& lv) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  RunSaveDialogue(lv);
  ShowTitleScreen(lv);
  WriteLoopFile(lv, kLoopFileName.string());
  // A name the file system refuses (a folder, no such folder, no right to
  // write) must not end the program before the log is written.
  std::string refused;
  try {
    WriteLoopFile(lv, d.loopFileName);
  } catch (const con::FileFailure&) {
    refused = d.loopFileName;
    d.loopFileName.clear();
  }
  WriteLog(lv);
  con::Locate(c, 24, 1);
  con::PrintText(c, d.commandWord);
  con::NextZone(c);
  con::PrintText(c, kLoopFileName.string());
  con::NextZone(c);
  con::PrintText(c, d.loopFileName);
  con::NextZone(c);
  con::PrintText(c, kSaved);
  if (!refused.empty()) {
    con::Locate(c, 25, 1);
    con::PrintText(c, con::FirstChars(refused + std::string(kNotWritten), 79));
  }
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
    WriteLog(lv);
    throw con::ProgramExit{0};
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
    d.current = 1;
    InitialiseDesign(lv);
    RunLoadOrJoinDialogue(lv);
    if (!ReadLoopFileAndLog(lv)) return;
    if (CheckLogTable(lv) != Outcome::done) return;
    d.searchHint = false;
    d.commandWord = "max";
  }
  if (word == "rot") {
    if (!d.rotateAllowed) return;
    const float noted = d.current;
    if (!RotateDrawing(lv)) {
      RunFieldComputation(lv);  // says there is no loop to turn
      return;
    }
    WriteLoopFile(lv, kLoopFileName.string());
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
