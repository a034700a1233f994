// SPDX-License-Identifier: GPL-3.0-or-later
// The command loop and its command table.
#include "lusveld/commands/commandloop.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/files/textfile.h"
#include "console/screen/screen.h"
#include "console/text/cp437.h"
#include "fieldengine/loopfile.h"
#include "lusveld/commands/computation.h"
#include "lusveld/commands/dialogues.h"
#include "lusveld/commands/logfile.h"
#include "lusveld/commands/pointquery.h"
#include "lusveld/commands/settings.h"
#include "lusveld/commands/shell.h"
#include "lusveld/commands/startup.h"
#include "lusveld/commands/title.h"

namespace lusveld {

namespace {

constexpr std::string_view kPrompt = "<functie>,<PrintScreen>,<ampère> : ";
constexpr std::string_view kMalformed = "FOUT; opnieuw";
constexpr std::string_view kNoValue = "fout; opnieuw";
// A blank, the keyboard's top row and punctuation, the capitals in keyboard
// order: a text found in here from its second character on is no command.
constexpr std::string_view kRejected = " !@#$%^&*()_+=|\\{[}]:;'<>?/~`QWERTYUIOPASDFGHJKLZXCVBNM";
constexpr float kHintTolerance = 0.015f;  // A
constexpr std::string_view kNoJoinYet =
    "NOG GEEN join MOGELIJK. START 1e LUS MET OPDRACHT load. Tekening afmaken.";
constexpr std::string_view kStopUnsaved = "Stoppen zonder opslaan j/n : ";
constexpr std::string_view kYes = " jJyY";
constexpr int kCtrlCQuestionRow = 24;
constexpr std::string_view kSaved = "lusveld.log   gedaan.              ";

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
  // The words in their print zones, as far as row 24 reaches: a long name
  // must not carry the line into row 25 or scroll the screen.
  std::string line;
  for (std::string_view word : {std::string_view(lv.commandWord), std::string_view(kLoopFileName.native()),
                                std::string_view(d.loopFileName)}) {
    line += word;
    const std::size_t used = con::CharCount(line);
    line += std::string((used / con::kZoneWidth + 1) * con::kZoneWidth - used, ' ');
  }
  line += kSaved;
  con::Locate(c, 24, 1);
  con::PrintText(c, con::FirstChars(line, 79));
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

// What a command leaves to the pass once it has run: nothing more, the field
// computation at the present current, or a search (max or mam, as the
// command word now says).
enum class Then { nothing, compute, search };

Then Compute(Lusveld&) { return Then::compute; }

Then Search(Lusveld&) { return Then::search; }

Then StopCommand(Lusveld& lv) {
  Stop(lv);
  return Then::nothing;
}

Then Join(Lusveld& lv) {
  DesignState& d = lv.design;
  if (lv.results.state != TableState::complete) {
    // Over whatever stood on row 24 before (the read message, say).
    con::Locate(lv.con, 24, 1);
    con::PrintText(lv.con, std::string(79, ' '));
    con::Locate(lv.con, 24, 1);
    con::PrintText(lv.con, kNoJoinYet);
    return Then::nothing;
  }
  d.current = 1;
  if (RunLoadOrJoinDialogue(lv)) {
    if (!ReadLoopFileAndLog(lv)) return Then::nothing;
    if (CheckLogTable(lv) != Outcome::done) return Then::nothing;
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
  SetCommand(lv, "max");
  return Then::search;
}

Then Load(Lusveld& lv) {
  DesignState& d = lv.design;
  // A working file that does not read (the dialogue refuses any other such
  // file) leaves the design and its table as they were: a table of zeros
  // that counted as valid would be saved as the log the next start reuses.
  const std::unique_ptr<Snapshot> before = Take(lv);
  d.current = 1;
  StartDesign(lv);
  RunLoadOrJoinDialogue(lv);
  if (!ReadLoopFileAndLog(lv)) {
    PutBack(lv, *before);
    return Then::nothing;
  }
  if (CheckLogTable(lv) != Outcome::done) return Then::nothing;
  d.searchHint = false;
  SetCommand(lv, "max");
  return Then::search;
}

Then Rotate(Lusveld& lv) {
  DesignState& d = lv.design;
  if (!d.rotateAllowed) return Then::nothing;
  const float noted = d.current;
  const std::unique_ptr<Snapshot> before = Take(lv);
  if (!RotateDrawing(lv)) return Then::compute;  // which says there is no loop to turn
  try {
    WriteLoopFile(lv, kLoopFileName.string());
  } catch (const con::FileFailure& failure) {
    // The file keeps the drawing as it was; so does the memory.
    PutBack(lv, *before);
    ShowWriteFailure(lv, failure);
    return Then::nothing;
  }
  if (!ReadLoopFileAndLog(lv)) return Then::nothing;
  if (CheckLogTable(lv) != Outcome::done) return Then::nothing;
  d.current = noted;
  return Then::compute;
}

Then SignMode(Lusveld& lv) {
  SetFieldSignMode(lv);
  return Then::nothing;
}

// new ends with the word max when its loop was read and computed.
Then New(Lusveld& lv) { return RunNewCommand(lv) == Outcome::done ? Then::search : Then::nothing; }

Then Height(Lusveld& lv) {
  if (!lv.design.heightAllowed) return Then::nothing;
  AskHeightAndCounterField(lv);
  // h never searches; the figures of the present current are taken anew, or
  // a changed counter-field would be drawn beside the old mean and percentage.
  lv.commandGiven = false;
  return Then::compute;
}

Then Edit(Lusveld& lv) {
  if (!lv.design.tedAllowed) return Then::nothing;
  RunLoopEditor(lv);
  if (!ReadLoopFileAndLog(lv)) return Then::nothing;
  if (CheckLogTable(lv) != Outcome::done) return Then::nothing;
  return Then::compute;
}

Then Point(Lusveld& lv) {
  RunPointQuery(lv);
  return Then::nothing;
}

Then ShellCommand(Lusveld& lv) {
  RunShell(lv);
  return Then::nothing;
}

Then SaveCommand(Lusveld& lv) {
  if (IsValid(lv.results.state)) Save(lv);
  return Then::nothing;
}

Then Beep(Lusveld& lv) {
  ToggleBeep(lv);
  return Then::nothing;
}

using Handler = Then (*)(Lusveld&);

// Nothing typed and a typed current compute at once; every command word has
// its handler.
constexpr std::array<std::pair<Command, Handler>, 17> kHandlers = {{
    {Command::none, Compute},
    {Command::current, Compute},
    {Command::mam, Search},
    {Command::max, Search},
    {Command::pnt, Point},
    {Command::h, Height},
    {Command::ted, Edit},
    {Command::abs, SignMode},
    {Command::nor, SignMode},
    {Command::load, Load},
    {Command::rot, Rotate},
    {Command::shell, ShellCommand},
    {Command::save, SaveCommand},
    {Command::newLoop, New},
    {Command::stop, StopCommand},
    {Command::join, Join},
    {Command::beep, Beep},
}};

Handler HandlerOf(Command command) {
  for (const auto& [c, handler] : kHandlers)
    if (c == command) return handler;
  return Compute;  // not reached: every command has its entry
}

}  // namespace

void AskStopWithoutSaving(con::Console& c) {
  std::string key;
  con::ShowForAMoment(c, kCtrlCQuestionRow, kStopUnsaved, [&] { key = con::WaitForKey(c); });
  if (key.size() == 1 && key[0] != ' ' && kYes.find(key[0]) != std::string_view::npos)
    throw con::ProgramExit{0};
}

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
    SetCommand(lv, text);
    lv.commandGiven = lv.command != Command::none && lv.command != Command::current;
    if (lv.command == Command::current) {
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
  switch (HandlerOf(lv.command)(lv)) {
    case Then::nothing: return;
    case Then::compute: RunFieldComputation(lv); return;
    case Then::search:
      // The current found is noted for the hint of the next pass.
      if (RunFieldComputation(lv) == Outcome::abandoned) return;
      (lv.command == Command::mam ? d.lastMamCurrent : d.lastMaxCurrent) = d.current;
      return;
  }
}

void RunCommandLoop(Lusveld& lv) {
  for (;;) RunCommandPass(lv);
}

}  // namespace lusveld
