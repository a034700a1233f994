// SPDX-License-Identifier: GPL-3.0-or-later
// The format of "lusveld.log", for every program that reads or writes it:
// records of four numbers; the first (checksum, current, perimeter,
// measuring height) is what VERSTK takes over; the full form goes on with the
// measuring field's rows and columns, the counter-field and the table. The
// text is read and written here only; each program applies its own rule to
// the record read.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace con {
class TextReader;
}

namespace lusveld {

inline constexpr std::string_view kLogName = "lusveld.log";

inline constexpr float kLogShortForm = 999;   // first number of a log that carries no results
inline constexpr float kLogAnyLoop = 0;       // first number of a log accepted for any loop
inline constexpr float kLogPointFormat = 5;   // second number of record 4 in the full form
inline constexpr float kLogTerminator = 999;  // the numbers of the last record

// The log whose first number is `first` belongs to the loop of that checksum
// when it is that checksum, 0 (any loop) or 999 (the generator's short form).
constexpr bool LogBelongsToLoop(float first, float loopChecksum) {
  return first == loopChecksum || first == kLogAnyLoop || first == kLogShortForm;
}

// One grid point of the table (records 5 on).
struct LogPoint {
  float x = 0;               // m
  float y = 0;               // m
  float fieldPerAmpere = 0;  // mA/m at 1 A
  float seatMark = 0;
  bool operator==(const LogPoint&) const = default;
};

// What the full form holds after its first record.
struct LogTable {
  float yMax = 0, yMin = 0, yStep = 0, height = 0;  // record 2: the measuring field's rows (m)
  float xMin = 0, xMax = 0, xStep = 0, width = 0;   // record 3: its columns (m)
  // Record 4: the counter-field (mA/m), kLogPointFormat, the point count, 0.
  // A counter-field of kLogTerminator says that no points follow.
  float counterField = 0;
  float pointCount = 0;
  std::vector<LogPoint> points;  // in the order of the grid pass; then the terminator
  bool operator==(const LogTable&) const = default;
};

// The whole log. Without a table it is the short form: record 1 alone.
struct LogRecord {
  float checksum = 0;         // the loop file's checksum, or kLogShortForm, kLogAnyLoop
  float current = 0;          // A
  float perimeter = 0;        // m
  float measuringHeight = 0;  // m
  std::optional<LogTable> table;
  bool operator==(const LogRecord&) const = default;
};

// What a reading of the log's text found: the log as far as the text held it.
struct LogReading {
  LogRecord log;
  // Numbers of record 1 read, 4 when it is whole; the numbers read stand in
  // log, the rest stay 0. A cut-short record 1 ends the reading.
  int firstNumbers = 0;
  // The text held its form to the end: record 1 with 999 first (the short
  // form), record 4 with 999 first, or the terminator after at most
  // kResultPoints points. Not whole: a record cut short or text where a
  // number should stand (log.table is set once records 2 to 4 are whole, and
  // holds the points before the fault), or more points than the results
  // table holds (the points it holds are read).
  bool whole = false;
};

// Reads a log from its text, record by record; the reader stops at the end
// of the text, at text where a number should stand, or at the end of the form.
LogReading ReadLogRecord(con::TextReader& reader);

// The text of the log: each record as four numbers in file format joined by
// "," and ended by CR LF; the full form ends with the terminator record.
std::string LogRecordText(const LogRecord& log);

}  // namespace lusveld
