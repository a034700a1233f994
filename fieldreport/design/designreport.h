// SPDX-License-Identifier: GPL-3.0-or-later
// The design report filled from the fine maps: the loops and seats as the
// verdict's polygons, the cross-section's line, the numbers, the verdict and
// the pictures.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/design/drivesetup.h"
#include "fieldreport/design/error.h"
#include "fieldreport/design/options.h"
#include "fieldreport/drawing/report.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/map/finemap.h"
#include "fieldreport/verdict/verdict.h"

namespace lusrapp {

Polygon ToPolygon(const std::vector<lusveld::WireCorner>& corners);

// The grid of a map as the verdict and the report see it.
GridPlace Place(const MapGrid& g);

// 1 at every grid point inside a seat area of first, whichever way its corners
// run; empty when the file has no seat areas.
std::vector<std::uint8_t> SeatMaskOf(const LoopDrawing& first, const MapGrid& grid);

// One line naming the seat areas whose corners run counter-clockwise (which
// LUSVELD turns inside out; here they count by where a point lies), or empty.
std::string CounterClockwiseSeats(const LoopDrawing& first);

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
  // The seen fields of the maps when made already (ToSeenFields over their
  // own perAmpere, so a large grid holds one field a map); none: made here.
  const std::vector<float>* seenListening = nullptr;
  const std::vector<float>* seenStanding = nullptr;
  // The fields the seat statistics count (SeenFields with seats), made
  // before the maps became seen fields; needed with seats and a counter-field.
  const std::vector<float>* seatListening = nullptr;
  const std::vector<float>* seatStanding = nullptr;
  double current = 0;  // A (ampere-turns)
  CurrentFrom from = CurrentFrom::option;
  std::string currentSource;          // the words for where it came from
  double counterField = 0;            // mA/m per A
  const DriveSetup* drive = nullptr;  // the amplifiers as built; none: the defaults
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

// The field an aid sees at every point of a map, as float mA/m; with seats,
// the field the seat statistics count instead (SeatField).
std::vector<float> SeenFields(const FineMap& map, double current, double counterField, bool seats = false);
// The seen field in place: the field per ampere becomes the field an aid sees.
void ToSeenFields(std::vector<float>& perAmpere, double current, double counterField);

// The report's figures as numbers beside its printed texts (for -o
// NAME.json), taken where the tables take them, so the two never disagree.
// A figure not computed is none.
struct NeighbourFigure {
  std::string name;
  std::optional<double> dB;  // re the nominal field
  double x = 0, y = 0;       // m
};
struct ReportFigures {
  double current = 0;                                  // A (ampere-turns)
  std::vector<std::optional<double>> resistance;       // ohm, one per loop
  std::vector<std::optional<double>> suiteInductance;  // uH, MEERWDG's rule, one per loop
  std::vector<std::optional<double>> exactInductance;  // uH, as laid, one per loop
  std::vector<std::vector<double>> inductanceMatrix;   // uH, as laid, each join's sign applied
  std::vector<std::array<std::optional<double>, 3>>
      impedance;                                   // ohm at kImpedanceFrequencies, one per amplifier
  std::vector<Drive> drives;                       // one per amplifier
  std::array<std::optional<double>, 2> overspill;  // m, at -20 and -30 dB
  std::vector<NeighbourFigure> neighbours;
  std::optional<double> aboveDb, belowDb;     // re the nominal field
  std::size_t pointsOutsideBand = 0;          // judged listening points
  std::size_t pointsJudged = 0;               // at the listening height
  double shareInBand = 0;                     // %, as the verdict shows it
  std::optional<double> lowestDb, highestDb;  // re the nominal field, the worst judged points
  bool wholeLoop = false;                     // no seat points: the loop's judged
  bool currentAmplifier = false;
};

// The report; figures, when given, gets the same figures as numbers.
Report MakeDesignReport(const DesignInput& in, ReportFigures* figures = nullptr);

// Today as the report prints it: dd-mm-jjjj.
std::string Today();

}  // namespace lusrapp
