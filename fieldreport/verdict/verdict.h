// SPDX-License-Identifier: GPL-3.0-or-later
// The verdict of a design report: the field map judged criterion by criterion
// against IEC 60118-4, as the figures and the Dutch texts of one table.
//
// The band: within 3 dB of the nominal 100 mA/m (the 400 mA/m peaks less
// 12 dB), strictly between 50 sqrt 2 = 70.71 and 100 sqrt 2 = 141.42 mA/m, the
// good band LUSVELD counts its seat points by. The mean over the seats must
// lie in it (the tolerance an installer measures the level to), and every
// seat point for uniformity. Without seat areas, the points inside the loop
// outline(s) are judged instead, and the rows say so.
// Pure functions: no I/O.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fieldreport/verdict/drive.h"
#include "fieldreport/verdict/electrical.h"
#include "fieldreport/verdict/geometry.h"
#include "loopphysics/constants.h"

namespace lusrapp {

inline constexpr double kNominalField = physics::kNominalField;  // mA/m

// One height of the field map: field[j * nx + i] in mA/m (the field an aid
// sees at the design current) at place.At(i, j); seat[] 1 inside a seat area, the
// same size, or empty when there are no seat areas.
struct FieldMap {
  GridPlace place;
  std::span<const float> field;
  std::span<const std::uint8_t> seat;
};

enum class Status { Meets, Fails, NotComputed, ForInformation };
// "voldoet", "voldoet niet", "niet berekend", "ter informatie".
std::string_view StatusText(Status s);

struct PlacedField {
  bool found = false;
  Point where;
  double field = 0;  // mA/m
  double dB = 0;     // re the nominal field
};

// The seats (or the loop area) at one height.
struct HeightFigures {
  double height = 0;       // m
  bool wholeLoop = false;  // no seat point: the points inside the loop(s) judged
  std::size_t points = 0;
  double mean = 0;       // mA/m
  std::size_t good = 0;  // points within the band
  double share = 0;      // %, good / points
  PlacedField lowest, highest;
  bool meanMeets = false;
  bool uniform = false;  // every point within the band
};

// The field an aid sees (mA/m at the design current, the counter-field
// applied) at a point of one plane parallel to the loop's; computed from the
// wires, so that it reaches beyond any map.
using PointField = std::function<double(Point)>;

// How far from the wire the overspill is looked for.
inline constexpr double kOverspillReach = 200;  // m

// How far outside the loop outline(s) the field still exceeds a threshold.
struct Overspill {
  double thresholdDb = 0;     // re the nominal field: -20 or -30
  double thresholdField = 0;  // mA/m
  bool found = false;         // some point outside the loops exceeds it
  bool beyond = false;        // still above it at kOverspillReach: no distance
  double distance = 0;        // m, from the nearest wire, of the farthest such point
  Point where;
  std::string side;  // "+x", "−x", "+y" or "−y": where it lies from that wire
};

// A neighbouring area (--buur) and the largest field in it.
struct Neighbour {
  Box area;
  std::string name;
};
struct VerdictRow {
  std::string criterion;
  std::string value;
  std::string requirement;
  Status status = Status::NotComputed;
  std::string note;    // one line of explanation, may be empty
  std::string remedy;  // for a row that fails: what would make it meet, one line
};

struct VerdictInput {
  FieldMap listening;
  double listeningHeight = 1.2;      // m
  std::optional<FieldMap> standing;  // absent with --staand 0
  double standingHeight = 1.7;       // m
  bool standingJudged = false;       // false: its rows are for information only
  // The fields the seat statistics count by LUSVELD's rule, the size of the
  // map's field; empty: the field itself.
  std::span<const float> listeningSeatField, standingSeatField;
  std::span<const Polygon> loops;             // the outlines (all combined loops)
  std::span<const Drive> drives;              // one per amplifier
  AmplifierAsBuilt amplifier;                 // the kind and rating of every one of them
  std::span<const MetalLossPoint> metalLoss;  // measured on site; empty: not given
  double current = 0;                         // A, the design's ampere-turns (for the remedies)
  double counterField = 0;                    // mA/m per A used in the map; 0: none
  double nominal = kNominalField;             // mA/m
  PointField seen;                            // at the listening height; empty: overspill not computed
  std::span<const Neighbour> neighbours;
  std::optional<double> neighbourLimit;     // dB re the nominal (--buureis); none: for information
  Box footprint;                            // the hall's: loops and seat areas
  PointField seenAbove, seenBelow;          // at the floors' listening planes; empty: not asked
  double storeyAbove = 0, storeyBelow = 0;  // m (--boven, --onder), for the rows
};

struct Verdict {
  HeightFigures listening;
  std::optional<HeightFigures> standing;
  std::array<Overspill, 2> overspill{};  // -20 dB and -30 dB, at the listening height
  std::vector<PlacedField> neighbours;   // one per entry of neighbours
  std::optional<PlacedField> above, below;
  std::vector<VerdictRow> rows;
};

// The judged points at one height; loopMask (from InsideMask) stands in for
// an empty or empty-handed seat mask. The seat points count by seatField
// when it is given (the map's size); the points inside the loop(s) by the
// map's field, leaving out those the counter-field leaves nothing of.
HeightFigures JudgeHeight(const FieldMap& map, std::span<const std::uint8_t> loopMask, double height,
                          double nominal = kNominalField, std::span<const float> seatField = {});
// The farthest point outside the loops above -20 and -30 dB, searched on the
// curves at one distance from the wires out to kOverspillReach.
std::array<Overspill, 2> FindOverspill(const PointField& seen, std::span<const Polygon> loops,
                                       double nominal = kNominalField);
// The largest field in a rectangle (its rim included), found on a grid and
// refined about the best point.
PlacedField HighestIn(const PointField& seen, const Box& area, double nominal = kNominalField);
// Everything above, and the rows of the table in the report's order.
Verdict Judge(const VerdictInput& in);

// Strictly inside the good band around nominal (70.71 to 141.42 mA/m at 100).
bool InBand(double field, double nominal = kNominalField);
// The share (%) of good points out of points as one decimal may show it: a
// share short of every point shows at most 99.9, never a 100 that its
// verdict contradicts.
double ShownShare(std::size_t good, std::size_t points);

// A number as a Dutch document writes it: a decimal comma, the given
// decimals, a minus sign (U+2212) and no "-0" ("98,7", "−3,2"); "–" when
// it is not finite.
std::string Number(double value, int decimals);
// Number with a "+" before a positive value that does not show as 0
// ("+3,2", "0,0", "−1,5").
std::string Signed(double value, int decimals);
// An rms value and the sine's peak beside it: "5,07 A eff. (piek 7,17 A)".
std::string Rms(double value, int decimals, const std::string& unit);
// 20 log10(field / nominal).
double DecibelRe(double field, double nominal);

}  // namespace lusrapp
