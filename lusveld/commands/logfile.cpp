// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading the log file.
#include "lusveld/commands/logfile.h"

#include <string_view>

#include "console/files/textfile.h"
#include "console/screen/screen.h"
#include "console/shell/interpreter.h"
#include "fieldengine/grid.h"
#include "fieldengine/logformat.h"
#include "fieldengine/loopfile.h"
#include "lusveld/commands/enginescreen.h"

namespace lusveld {

namespace {

constexpr std::string_view kTableInUse = "Bestaande logtabel.";

// The log failed somewhere after it was opened (or could not be opened).
void RejectLog(Lusveld& lv) { ClearResults(lv, FieldsClearedBy(lv.command)); }

}  // namespace

void WriteLog(Lusveld& lv) {
  const DesignState& d = lv.design;
  if (!IsValid(lv.results.state)) return;
  const MeasuringField& f = lv.field;
  const ResultsTable& t = lv.results;
  LogRecord log{d.loopChecksum, d.current, d.perimeter, d.measuringHeight,
                LogTable{.yMax = f.yMax,
                         .yMin = f.yMin,
                         .yStep = f.yStep,
                         .height = f.height,
                         .xMin = f.xMin,
                         .xMax = f.xMax,
                         .xStep = f.xStep,
                         .width = f.width,
                         .counterField = d.counterField,
                         .pointCount = static_cast<float>(t.pointCount),
                         .points = {}}};
  LogTable& table = *log.table;
  int k = 0;
  for (int r = 1; r <= f.rows; ++r) {
    for (int col = 1; col <= f.columns && k < kResultPoints; ++col) {
      ++k;
      table.points.push_back({f.columnX[col], f.rowY[r], t.fieldPerAmpere[k], t.seatMark[k]});
    }
  }
  con::WriteFileAtomic(kLogFileName, LogRecordText(log));
}

LogRead ReadLogText(Engine& lv, con::TextReader& reader) {
  DesignState& d = lv.design;
  const LogReading reading = ReadLogRecord(reader);
  const LogRecord& log = reading.log;
  if (reading.firstNumbers < 4) return LogRead::faulty;
  if (!LogBelongsToLoop(log.checksum, d.loopChecksum)) return LogRead::otherLoop;
  d.logChecksum = log.checksum;
  d.current = log.current;
  d.perimeter = log.perimeter;
  d.measuringHeight = log.measuringHeight;
  if (log.checksum == kLogShortForm) return LogRead::belongs;
  if (!log.table) return LogRead::faulty;
  const LogTable& table = *log.table;
  if (table.counterField == kLogTerminator) return LogRead::belongs;
  d.counterField = table.counterField;
  // The points read before a fault are taken too: a clear that keeps the
  // field values keeps them.
  ResultsTable& t = lv.results;
  int k = 0;
  for (const LogPoint& p : table.points) {
    ++k;
    t.fieldPerAmpere[k] = p.fieldPerAmpere;
    t.seatMark[k] = p.seatMark;
  }
  if (!reading.whole) return LogRead::faulty;
  // The terminator's values stand beyond the last point, where there is room.
  if (++k <= kResultPoints) {
    t.fieldPerAmpere[k] = kLogTerminator;
    t.seatMark[k] = kLogTerminator;
  }
  return LogRead::belongs;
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
  } else if (d.logChecksum != kLogAnyLoop) {
    if (d.loopChecksum != d.logChecksum || d.logChecksum == kLogShortForm || lv.command == Command::ted) {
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
