// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldengine/logformat.h"

#include <array>
#include <filesystem>

#include "console/files/textfile.h"
#include "fieldengine/state.h"

namespace lusveld {

namespace {

using Numbers = std::array<float, 4>;

// Reads the next record into r, number by number: how many numbers it took
// (4 for a whole record). The numbers before a stop stay in r.
int ReadNumbers(con::TextReader& reader, Numbers& r) {
  int read = 0;
  for (float& v : r) {
    const con::TextReader::Item item = reader.Next();
    if (item.status != con::TextReader::Status::Ok) break;
    v = item.value;
    ++read;
  }
  return read;
}

bool ReadWhole(con::TextReader& reader, Numbers& r) { return ReadNumbers(reader, r) == 4; }

}  // namespace

LogReading ReadLogRecord(con::TextReader& reader) {
  LogReading reading;
  LogRecord& log = reading.log;
  Numbers r{};
  reading.firstNumbers = ReadNumbers(reader, r);
  log.checksum = r[0];
  log.current = r[1];
  log.perimeter = r[2];
  log.measuringHeight = r[3];
  if (reading.firstNumbers < 4) return reading;
  if (log.checksum == kLogShortForm) {
    reading.whole = true;
    return reading;
  }
  Numbers rows{}, columns{};
  if (!ReadWhole(reader, rows) || !ReadWhole(reader, columns) || !ReadWhole(reader, r)) return reading;
  LogTable& t = log.table.emplace(LogTable{.yMax = rows[0],
                                           .yMin = rows[1],
                                           .yStep = rows[2],
                                           .height = rows[3],
                                           .xMin = columns[0],
                                           .xMax = columns[1],
                                           .xStep = columns[2],
                                           .width = columns[3],
                                           .counterField = r[0],
                                           .pointCount = r[2],
                                           .points = {}});
  if (t.counterField == kLogTerminator) {
    reading.whole = true;
    return reading;
  }
  for (;;) {
    if (!ReadWhole(reader, r)) return reading;
    // The terminator as every reader knows it: its last two numbers.
    if (r[2] == kLogTerminator && r[3] == kLogTerminator) {
      reading.whole = true;
      return reading;
    }
    // A log with more points than the results table holds is none of ours.
    if (t.points.size() == kResultPoints) return reading;
    t.points.push_back({r[0], r[1], r[2], r[3]});
  }
}

std::string LogRecordText(const LogRecord& log) {
  // The suite's one rule for a record of numbers; the writer only collects.
  con::TextWriter text{std::filesystem::path{}};
  text.WriteRecord({log.checksum, log.current, log.perimeter, log.measuringHeight});
  if (!log.table) return text.Content();
  const LogTable& t = *log.table;
  text.WriteRecord({t.yMax, t.yMin, t.yStep, t.height});
  text.WriteRecord({t.xMin, t.xMax, t.xStep, t.width});
  text.WriteRecord({t.counterField, kLogPointFormat, t.pointCount, 0});
  for (const LogPoint& p : t.points) text.WriteRecord({p.x, p.y, p.fieldPerAmpere, p.seatMark});
  text.WriteRecord({kLogTerminator, kLogTerminator, kLogTerminator, kLogTerminator});
  return text.Content();
}

}  // namespace lusveld
