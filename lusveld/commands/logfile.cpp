// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the log file.
#include "lusveld/commands/logfile.h"

#include <array>
#include <string_view>

#include "console/shell/interpreter.h"
#include "console/screen/screen.h"
#include "console/files/textfile.h"
#include "lusveld/commands/enginescreen.h"
#include "fieldengine/grid.h"
#include "fieldengine/logformat.h"
#include "fieldengine/loopfile.h"

namespace lusveld {

namespace {

constexpr std::string_view kTableInUse = "Bestaande logtabel.";
constexpr float kShortForm = kLogShortForm;
constexpr float kAnyLoop = kLogAnyLoop;
constexpr float kPointFormat = kLogPointFormat;
constexpr float kTerminator = kLogTerminator;

using Record = LogNumbers;

// One record of four numbers; false when the file ends or holds text where a
// number should stand (a log we did not write whole).
bool ReadRecord(con::TextReader& reader, Record& r) { return ReadLogNumbers(reader, r) == 4; }

// Reads the records after the first; false when the log is faulty.
bool ReadTable(Engine& lv, con::TextReader& reader) {
  Record r;
  if (!ReadRecord(reader, r) || !ReadRecord(reader, r) || !ReadRecord(reader, r)) return false;
  if (r[0] == kTerminator) return true;
  lv.design.counterField = r[0];
  ResultsTable& t = lv.results;
  for (int k = 1;; ++k) {
    if (!ReadRecord(reader, r)) return false;
    const bool end = r[2] == kTerminator && r[3] == kTerminator;
    // The table holds 2000 points; a log with more is none of ours.
    if (k > kResultPoints) return end;
    t.fieldPerAmpere[k] = r[2];
    t.seatMark[k] = r[3];
    if (end) return true;
  }
}

// The log failed somewhere after it was opened (or could not be opened).
void RejectLog(Lusveld& lv) { ClearResults(lv, FieldsClearedBy(lv.command)); }

}  // namespace

void WriteLog(Lusveld& lv) {
  const DesignState& d = lv.design;
  if (!IsValid(lv.results.state)) return;
  const MeasuringField& f = lv.field;
  const ResultsTable& t = lv.results;
  con::TextWriter w{kLogFileName};
  w.WriteRecord({d.loopChecksum, d.current, d.perimeter, d.measuringHeight});
  w.WriteRecord({f.yMax, f.yMin, f.yStep, f.height});
  w.WriteRecord({f.xMin, f.xMax, f.xStep, f.width});
  w.WriteRecord({d.counterField, kPointFormat, static_cast<float>(t.pointCount), 0});
  int k = 0;
  for (int r = 1; r <= f.rows; ++r) {
    for (int col = 1; col <= f.columns && k < kResultPoints; ++col) {
      ++k;
      w.WriteRecord({f.columnX[col], f.rowY[r], t.fieldPerAmpere[k], t.seatMark[k]});
    }
  }
  w.WriteRecord({kTerminator, kTerminator, kTerminator, kTerminator});
  w.Commit();
}

LogRead ReadLogText(Engine& lv, con::TextReader& reader) {
  DesignState& d = lv.design;
  Record first;
  if (!ReadRecord(reader, first)) return LogRead::faulty;
  const float a = first[0];
  if (!LogBelongsToLoop(a, d.loopChecksum)) return LogRead::otherLoop;
  d.logChecksum = a;
  d.current = first[1];
  d.perimeter = first[2];
  d.measuringHeight = first[3];
  if (a == kShortForm) return LogRead::belongs;
  return ReadTable(lv, reader) ? LogRead::belongs : LogRead::faulty;
}

void ReadLog(Lusveld& lv) {
  lv.design.logChecksum = -1;
  LogRead outcome = LogRead::faulty;
  try {
    con::TextReader reader(kLogFileName);
    outcome = ReadLogText(lv, reader);
  } catch (const con::FileFailure&) {
    outcome = LogRead::faulty;
  }
  // A log of another loop would only mislead the next run and VERSTK.
  if (outcome == LogRead::otherLoop) con::DeleteFile(lv.con, kLogFileName);
  if (outcome == LogRead::faulty) RejectLog(lv);
}

Outcome CheckLogTable(Lusveld& lv) {
  DesignState& d = lv.design;
  bool valid = true;
  // A pending clear outranks everything: the table it cleared (a file chosen
  // in a dialogue, a log that failed half way) is no table, whatever the log
  // said in its first record.
  if (lv.results.state == TableState::cleared) {
    valid = false;
    ClearResults(lv, FieldsClearedBy(lv.command));
  } else if (d.logChecksum != kAnyLoop) {
    if (d.loopChecksum != d.logChecksum || d.logChecksum == kShortForm || lv.command == Command::ted) {
      valid = false;
      ClearResults(lv, FieldsClearedBy(lv.command));
    }
  }
  if (valid) {
    lv.results.state = TableState::valid;
    con::PrintLine(lv.con, kTableInUse);
  }
  return SummariseLoop(lv, FaultQuestion(lv));
}

bool ReadLoopFileAndLog(Lusveld& lv) {
  if (!ReadLoopFileOnScreen(lv)) return false;
  ReadLog(lv);
  return true;
}

}  // namespace lusveld
