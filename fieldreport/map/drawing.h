// SPDX-License-Identifier: GPL-3.0-or-later
// A loop file as the fine map needs it, read by LUSVELD's engine: the loop's
// wire, the seat areas (tested by the engine's own seat test), the measuring
// field, and the design its log holds.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fieldengine/kernel/segmentfield.h"
#include "fieldengine/state.h"

namespace con {
class TextReader;
}

namespace lusrapp {

struct Bounds {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // m
  bool Contains(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

// What lusveld.log beside a loop file says, when it belongs to that file.
struct LogDesign {
  std::optional<float> current;       // A; the generator's short form has none of a design
  float height = 0;                   // m
  std::optional<float> counterField;  // mA/m per A; only a full log has it
};

struct LoopDrawing {
  std::string name;                                     // the file as given on the command line
  std::shared_ptr<const lusveld::Engine> engine;        // the file as the engine read it
  std::vector<lusveld::WireCorner> loop;                // the wire, in the file's order, closed
  bool seatsPresent = false;                            // the rows after the loop begin with a seat area
  int seatAreas = 0;                                    // how many seat areas the seat test walks
  std::vector<std::vector<lusveld::WireCorner>> seats;  // their corners, each closed as written
  Bounds extent;          // every row before the end row: loop, seats and points
  Bounds measuringField;  // as LUSVELD derives it: the rows after the loop, else the loop
  float checksum = 0;
  std::optional<LogDesign> log;
};

// Reads the loop file (any letter case) with the engine's reader, and walks
// its loop and seat areas once as the field computation walks them. False
// with the message (the engine's words for the fault) in error.
bool ReadDrawing(const std::string& file, LoopDrawing& drawing, std::string& error);

// The lusveld.log beside a loop file, both found without regard to letter case.
std::filesystem::path LogBeside(const std::filesystem::path& loopFile);

// The log file lusveld.log (any letter case) in the folder of loopFile, when
// it belongs to the loop of that checksum (the suite's checksum rule).
std::optional<LogDesign> ReadLogBeside(const std::filesystem::path& loopFile, float checksum);

// As ReadLogBeside, from the log's text already in a reader.
std::optional<LogDesign> ReadLogText(con::TextReader& reader, float checksum);

}  // namespace lusrapp
