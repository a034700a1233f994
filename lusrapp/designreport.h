// SPDX-License-Identifier: GPL-3.0-or-later
// The design report filled from the fine maps: the loops and seats as the
// verdict's polygons, the cross-section's line, the numbers, the verdict and
// the pictures.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/drawing/report.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/map/finemap.h"
#include "fieldreport/verdict/verdict.h"
#include "lusrapp/error.h"
#include "lusrapp/options.h"

namespace lusrapp {

Polygon ToPolygon(const std::vector<lusveld::WireCorner>& corners);

// The box the default cross-section runs through: the seat areas', or
// without them the loop's.
lusrapp::Box SeatBox(const LoopDrawing& first);

// The cross-section's line: the one asked for, or the longer axis of the seat
// box through its centre. BadInput when the line misses the map.
SectionLine PlaceSection(const std::optional<SectionLine>& asked, const lusrapp::Box& seatBox,
                         const MapGrid& grid);

// Where the design current came from.
enum class CurrentFrom { log, option, computed };

struct DesignInput {
  const Options* options = nullptr;
  const LoopDrawing* first = nullptr;
  std::vector<const LoopDrawing*> joined;       // in the order of options->joined
  std::vector<double> heights;                  // m, one per loop (first, then joined)
  const std::vector<MapLoop>* loops = nullptr;  // as the map computes them
  const FineMap* listening = nullptr;
  const FineMap* standing = nullptr;  // none with --staand 0
  double current = 0;                 // A (ampere-turns)
  CurrentFrom from = CurrentFrom::option;
  std::string currentSource;  // the words for where it came from
  double counterField = 0;    // mA/m per A
  SectionLine section;
  double margin = 3;  // m, of the map as computed
  std::string date;   // dd-mm-jjjj
  std::string version;
};

// The field an aid sees at any point of the listening plane of the loops,
// each at its height, from the wires themselves.
PointField SeenAt(const std::vector<MapLoop>& loops, double current, double counterField);

// The loops as seen from the listening plane of the floor above (storey + h
// over the loop's plane) or below (storey - h under it): a loop's field is
// the same at one distance on either side of its plane. BadInput when the
// floor below's plane does not lie below the loop.
std::vector<MapLoop> FloorLoops(const std::vector<MapLoop>& loops, double storey, bool above);

// The field an aid sees at every point of a map, as float mA/m.
std::vector<float> SeenFields(const FineMap& map, double current, double counterField);

Report MakeDesignReport(const DesignInput& in);

// Today as the report prints it: dd-mm-jjjj.
std::string Today();

}  // namespace lusrapp
