// SPDX-License-Identifier: GPL-3.0-or-later
// The load, join and save dialogues.
#include "lusveld/commands/dialogues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/screen/screen.h"
#include "console/shell/interpreter.h"
#include "console/text/cp437.h"
#include "fieldengine/loopfile.h"
#include "lusveld/commands/commandline.h"
#include "lusveld/commands/logfile.h"

namespace lusveld {

namespace {

constexpr std::string_view kListing = "dir *.lus/p/od/w/l";
constexpr std::string_view kLoadQuestion = "Inlezen lus file : ";
constexpr int kLoadFiller = 13;
constexpr std::string_view kHeightQuestion = "Meethoogte(1.2m) : ";
constexpr std::string_view kOperationQuestion = "Opdracht +, -, & : ";
constexpr std::string_view kSaveQuestion = "Save lus file : ";
constexpr int kSaveFiller = 5;
constexpr std::string_view kOverwriteQuestion = "Overschrijven bestaande lus file j/n: ";
constexpr std::string_view kNoExtension = "Filenaam (met .lus) invullen.                           ";
constexpr std::string_view kMissing = " op andere directory of bestaat niet.";
constexpr std::string_view kNotYet = " bestaat nog niet.";
constexpr std::string_view kWorkingFile = "lusveld.lus";
constexpr std::string_view kFaultIn = "FOUT in ";
constexpr std::string_view kFaultyLayout = ", indeling fout; Kontroleer NU !";
constexpr std::string_view kNotCopied = " kan niet naar lusveld.lus worden gekopieerd.";

constexpr std::array<std::string_view, 6> kLoadDescription = {
    "                       OMSCHRIJVING VAN DE load OPDRACHT.",
    "Met deze opdracht wordt de (eerste) lusfile naam voor de berekening ingevoerd.",
    "Als men lussen wil toevoegen (meer versterkers) dan erna join opdracht geven.",
    "Als men geen filenaam opgeeft, wordt het file LUSVELD.LUS gebruikt.",
    "De load opdracht overschrijft vorige gegevens in LUSVELD.LUS en -.LOG file.",
    "Bepaal stroom (met functie max of mam, NIET VERGETEN na load (of join!)).",
};
// Row 4 is the text followed by the example seating row, in free format.
constexpr std::array<std::string_view, 6> kJoinDescription = {
    "             OMSCHRIJVING VAN DE join VERWERKINGS OPDRACHT: + - &",
    "Optellen +,- of vierkantswortel &, van lus-veld. Eerste lus is met load gedaan.",
    "Lussen naast/boven elkaar mag, MITS alle meetvelden(stoelenrijen) gelijk zijn.",
    "Stoelenrij coordinaten",
    "2 punten L-onder/R-boven geven mag ook. Berekening doen, dan volgende joinen.",
    "Bepaal stroom (met functie max of mam, NIET VERGETEN na laatste join opdracht!).",
};
constexpr std::array<float, 9> kExampleSeatRow = {0, 0, 0, 0, 999, 0, 0, 0, 0};
constexpr std::array<std::string_view, 6> kSaveDescription = {
    "                       OMSCHRIJVING VAN DE save OPDRACHT.",
    "Met deze opdracht wordt het lusfile gesaved ook met de zelf gekozen naam.     ",
    "Omdat er een lijst verschijnt met bestaande namen kan men de beste naam kiezen.",
    "Altijd wordt bij een save opdracht lusveld.lus en lusveld.log gesaved.",
    "De save opdracht wordt niet gedaan voor het opgegeven file als men n invult",
    "Deleten van een lusfile kan ook als men d of D invult in plaats van j of n.",
};

// The two spellings that stand for the working file itself.
bool IsWorkingFile(const std::string& name) { return name == "lusveld.lus" || name == "LUSVELD.LUS"; }

// The last part of the name (after its last /) is a loop file name: ".lus"
// or ".LUS" at its end, after at least one character.
bool EndsInLus(std::string_view name) {
  const std::string_view last = name.substr(name.find_last_of('/') + 1);
  if (last.size() <= 4) return false;
  const std::string_view tail = last.substr(last.size() - 4);
  return tail == ".lus" || tail == ".LUS";
}

bool IsOperation(const std::string& op) { return op == "+" || op == "-" || op == "&"; }

void WipeMessageRow(Lusveld& lv) {
  con::Locate(lv.con, 24, 1);
  con::PrintText(lv.con, std::string(79, ' '));
}

// A one-line message on row 24; the row is wiped first, so that nothing of
// a longer earlier message stands behind a shorter one, and a long name is
// cut at the row's end rather than scroll the screen.
void Message(Lusveld& lv, std::string_view text) {
  WipeMessageRow(lv);
  con::Locate(lv.con, 24, 1);
  con::PrintText(lv.con, con::FirstChars(text, 79));
}

// The loop files of the folder, then the description over the top of the listing.
void ListAndDescribe(Lusveld& lv, const std::array<std::string_view, 6>& description, bool seatRow) {
  con::Console& c = lv.con;
  con::ClearScreen(c);
  con::Locate(c, 3, 1);
  con::RunCommand(c, kListing);
  for (int r = 1; r <= 6; ++r) {
    // Over the top of the listing, whose folder line may reach further than
    // the description.
    con::Locate(c, r, 1);
    con::PrintText(c, std::string(con::kCols, ' '));
    con::Locate(c, r, 1);
    con::PrintText(c, description[r - 1]);
    if (seatRow && r == 4)
      for (float v : kExampleSeatRow) con::PrintNumber(c, v);
    con::EndLine(c);
  }
}

// The question on row 23 over the earlier answer, then the answer.
std::string AskName(Lusveld& lv, std::string_view question, const std::string& shown, int filler) {
  con::Console& c = lv.con;
  // The filler wipes the earlier answer, as far as the row reaches.
  // An earlier, longer answer may reach past the filler: the row goes first,
  // and the first key typed blanks what is shown, so only the answer stands.
  const int behind = 79 - static_cast<int>(con::CharCount(question));
  const int room = behind - static_cast<int>(con::CharCount(shown));
  con::Locate(c, 23, 1);
  con::PrintText(c, std::string(79, ' '));
  con::Locate(c, 23, 1);
  con::PrintText(c, std::string(question) + shown + std::string(std::max(0, std::min(filler, room)), ' '));
  con::EndLine(c);
  con::Locate(c, 23, 1);
  con::InputField field;
  field.width = std::max(0, behind);
  return con::InputTexts(c, question, 1, field)[0];
}

// The interpreter's copy of the typed file onto the working file, the name
// passed as one word. False when the working file does not hold the copy
// afterwards: nothing may go on with the old working file as if it were the
// chosen one. The interpreter's lines may have scrolled the dialogue, so it is
// drawn again with one message of ours.
bool CopyOntoWorkingFile(Lusveld& lv, const std::string& name, bool join) {
  con::Locate(lv.con, 24, 1);
  if (RunCommandWords(lv.con, {"copy", name, std::string(kWorkingFile)}) &&
      SameContent(name, std::string(kWorkingFile)))
    return true;
  ListAndDescribe(lv, join ? kJoinDescription : kLoadDescription, join);
  Message(lv, name + std::string(kNotCopied));
  return false;
}

}  // namespace

void ShowWriteFailure(Lusveld& lv, const con::FileFailure& failure) {
  con::Console& c = lv.con;
  const int row = c.screen.row, column = c.screen.column;
  const std::string name = failure.fileName.empty() ? std::string(kWorkingFile) : failure.fileName;
  // A copy fails on its source too (new's backup of a working file that is a FIFO).
  const bool reading = failure.kind == con::FileFailure::Kind::NotFound;
  std::string text = name + (reading ? " kan niet worden gelezen" : " kan niet worden geschreven");
  text += failure.reason.empty() ? "." : ": " + failure.reason + ".";
  Message(lv, text);
  con::Locate(c, row, column);
}

bool IsSaveName(std::string_view name) {
  namespace fs = std::filesystem;
  if (!EndsInLus(name)) return false;
  const fs::path typed{std::string(name)};
  // Inside the working folder as written; where its links lead is the rule
  // of every write (con::LinkRefusal).
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  if (ec) return false;
  const fs::path whole = typed.is_absolute() ? typed : here / typed;
  const fs::path relative = whole.lexically_normal().lexically_relative(here.lexically_normal());
  return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

bool PassesExtensionTest(std::string_view name) {
  const std::size_t a = name.find(".lus");
  const std::size_t b = name.find(".LUS");
  auto position = [](std::size_t at) { return at == std::string_view::npos ? 0 : at + 1; };
  return position(a) + position(b) >= 2;
}

bool RunLoadOrJoinDialogue(Lusveld& lv) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  const bool join = lv.command == Command::join;
  if (join) ListAndDescribe(lv, kJoinDescription, true);
  if (lv.command == Command::load) {
    ListAndDescribe(lv, kLoadDescription, false);
    d.joinOperation = "+";
  }
  // What a join refused for its operation puts back, so that an empty name
  // after it leaves everything as it was before the dialogue.
  const float heightBefore = d.measuringHeight;
  const std::string operationBefore = d.joinOperation;
  const std::string nameBefore = d.loopFileName;
  for (;;) {
    const std::string name = AskName(lv, kLoadQuestion, "", kLoadFiller);
    if (name.empty()) return false;
    if (!PassesExtensionTest(name)) {
      Message(lv, kNoExtension);
      continue;
    }
    const bool working = IsWorkingFile(name);
    if (!working) {
      // A name the interpreter would widen to several files, or split, is no
      // file that could be opened.
      if (!IsPlainFileName(name) || !CanOpenForReading(name)) {
        Message(lv, name + std::string(kMissing));
        continue;
      }
      // Read before it is copied: a file that is no loop file must leave the
      // working file, and with it the table, as they were.
      if (!IsReadableLoopFile(name)) {
        Message(lv, std::string(kFaultIn) + name + std::string(kFaultyLayout));
        continue;
      }
      // A join copies only once its operation stands: a refused operation
      // must not leave another loop in the working file.
      if (!join && !CopyOntoWorkingFile(lv, name, false)) continue;
      WipeMessageRow(lv);
    }
    const float remembered = d.measuringHeight;
    con::Locate(c, 23, 34);
    d.measuringHeight = std::fabs(con::InputNumber(c, kHeightQuestion));
    if (d.measuringHeight == 0) d.measuringHeight = remembered;
    d.loopFileName = name;
    while (join && d.joinOperation != "&") {
      con::Locate(c, 23, 59);
      d.joinOperation = con::InputTexts(c, kOperationQuestion, 1)[0];
      if (!d.joinOperation.empty()) break;
    }
    if (join && (!IsOperation(d.joinOperation) || (!working && !CopyOntoWorkingFile(lv, name, true)))) {
      d.measuringHeight = heightBefore;
      d.joinOperation = operationBefore;
      d.loopFileName = nameBefore;
      continue;
    }
    break;
  }
  lv.results.state = TableState::cleared;
  con::Locate(c, 24, 1);
  con::DeleteFile(c, kLogFileName);
  WipeMessageRow(lv);
  return true;
}

void RunSaveDialogue(Lusveld& lv) {
  con::Console& c = lv.con;
  DesignState& d = lv.design;
  ListAndDescribe(lv, kSaveDescription, false);
  for (;;) {
    const std::string name = AskName(lv, kSaveQuestion, d.loopFileName, kSaveFiller);
    if (name.empty()) return;
    if (!PassesExtensionTest(name)) {
      Message(lv, kNoExtension);
      continue;
    }
    // Only a loop file of the working folder: "map.lus/../LUSVELD.sys" would
    // write over the translation table, "../x.lus" into another folder.
    if (!EndsInLus(name)) {
      Message(lv, kNoExtension);
      continue;
    }
    // A quote, * or ? cannot stand in one file name of the command line that
    // d would run (del would widen * and ? to every matching file).
    if (!IsPlainFileName(name) || !IsSaveName(name)) {
      Message(lv, name + std::string(kNotWritten));
      continue;
    }
    // Refused here, before the question: d would remove a file through a link
    // to a folder elsewhere.
    if (const std::string refusal = con::LinkRefusal(name); !refusal.empty()) {
      ShowWriteFailure(lv,
                       con::FileFailure(con::FileFailure::Kind::DiskError, name, "RunSaveDialogue", refusal));
      continue;
    }
    con::Locate(c, 23, 31);
    const std::string answer = con::InputTexts(c, kOverwriteQuestion, 1)[0];
    if (answer == "n" || answer == "N") {
      d.loopFileName.clear();
      return;
    }
    if (answer == "d" || answer == "D") {
      con::DeleteFile(c, name);
      return;
    }
    if (!IsWorkingFile(name)) {
      if (CanOpenForReading(name)) {
        WipeMessageRow(lv);
      } else {
        Message(lv, name + std::string(kNotYet));
      }
    }
    d.loopFileName = name;
    return;
  }
}

}  // namespace lusveld
