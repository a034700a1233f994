// SPDX-License-Identifier: GPL-3.0-or-later
// A loop file read by the engine, its walks checked once; its log.
#include "fieldreport/map/drawing.h"

#include <array>
#include <cmath>

#include "console/files/textfile.h"
#include "fieldengine/field.h"
#include "fieldengine/logformat.h"
#include "fieldengine/loopfile.h"
#include "fieldengine/messages.h"

namespace lusrapp {

bool ReadDrawing(const std::string& file, LoopDrawing& d, std::string& error) {
  auto engine = std::make_shared<lusveld::Engine>();
  if (!lusveld::ReadLoopFile(*engine, file).read) {
    error = std::string(lusveld::kLoopReadFault);
    return false;
  }
  // The first fault a walk meets ends the walk: no field of this file can be trusted.
  std::optional<lusveld::LoopFault> fault;
  const lusveld::FaultAnswer stop = [&](lusveld::LoopFault f) {
    if (!fault) fault = f;
    return true;
  };
  const lusveld::LoopTable& t = engine->loop;
  const lusveld::LoopField loop = lusveld::LoopFieldAt(*engine, 0, 0, 1, 1, stop);
  // A loop that starts at the end row has no wire to walk.
  if (!fault && loop.cornerCount == 0) fault = lusveld::LoopFault::firstCorner;
  if (fault) {
    error = std::string(lusveld::LoopFaultText(*fault)) + " (de lus)";
    return false;
  }
  // Far beyond every row no seat area holds the point, so the walks of the
  // seat test there meet every seat area (and any fault in them).
  float far = 0;
  for (int k = 1; k <= lusveld::kLoopRows && t.rows[k].x != lusveld::kEndX; ++k)
    far = std::fmax(far, std::fabs(t.rows[k].x));
  d.seatAreas = 0;
  d.seats.clear();
  for (int start = loop.nextRow;;) {
    const lusveld::LoopField seat = lusveld::LoopFieldAt(*engine, 2 * far + 1, 0, 0, start, stop);
    if (fault || seat.cornerCount <= 2) break;
    ++d.seatAreas;
    std::vector<lusveld::WireCorner>& corners = d.seats.emplace_back();
    for (int k = start; k < seat.nextRow && k <= lusveld::kLoopRows; ++k)
      corners.push_back({t.rows[k].x, t.rows[k].y});
    start = seat.nextRow;
  }
  if (fault) {
    error = std::string(lusveld::LoopFaultText(*fault)) + " (de stoelvakken)";
    return false;
  }
  d.seatsPresent = d.seatAreas > 0;

  d.name = file;
  d.checksum = engine->design.loopChecksum;
  d.loop.clear();
  for (int k = 1; k <= t.loopRowCount; ++k) d.loop.push_back({t.rows[k].x, t.rows[k].y});
  d.extent = {t.rows[1].x, t.rows[1].x, t.rows[1].y, t.rows[1].y};
  for (int k = 1; k <= lusveld::kLoopRows && t.rows[k].x != lusveld::kEndX; ++k) {
    d.extent.xMin = std::fmin(d.extent.xMin, t.rows[k].x);
    d.extent.xMax = std::fmax(d.extent.xMax, t.rows[k].x);
    d.extent.yMin = std::fmin(d.extent.yMin, t.rows[k].y);
    d.extent.yMax = std::fmax(d.extent.yMax, t.rows[k].y);
  }
  const lusveld::MeasuringField& f = engine->field;
  d.measuringField = {f.xMin, f.xMax, f.yMin, f.yMax};
  d.engine = std::move(engine);
  d.log = ReadLogBeside(file, d.checksum);
  return true;
}

std::filesystem::path LogBeside(const std::filesystem::path& loopFile) {
  return con::FindFile(con::FindFile(loopFile).parent_path() / lusveld::kLogName);
}

std::optional<LogDesign> ReadLogBeside(const std::filesystem::path& loopFile, float checksum) {
  try {
    con::TextReader reader(LogBeside(loopFile));
    return ReadLogText(reader, checksum);
  } catch (const con::FileFailure&) {
    return std::nullopt;
  }
}

std::optional<LogDesign> ReadLogText(con::TextReader& reader, float checksum) {
  const lusveld::LogReading reading = lusveld::ReadLogRecord(reader);
  const lusveld::LogRecord& log = reading.log;
  if (reading.firstNumbers < 4 || !lusveld::LogBelongsToLoop(log.checksum, checksum)) return std::nullopt;
  LogDesign design{log.current, log.measuringHeight, std::nullopt};
  // The short form is written before any design: its current of 1 A is a placeholder.
  if (log.checksum == lusveld::kLogShortForm) design.current.reset();
  // A counter-field of 999 says the log carries no table.
  if (log.table && log.table->counterField != lusveld::kLogTerminator)
    design.counterField = log.table->counterField;
  return design;
}

}  // namespace lusrapp
