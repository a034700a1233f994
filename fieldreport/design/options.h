// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the programs that report a hall (lusrapp, lusplan):
// GNU style (--name=value or --name value, short options -j N and -q, "--"
// ends the options), Dutch messages.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fieldreport/map/finemap.h"
#include "fieldreport/verdict/drive.h"

namespace lusrapp {

// A further loop and how its field joins the field so far.
struct JoinedLoop {
  Join join = Join::plus;
  std::string file;
};

// How the loop is driven, for the frequency response.
enum class Amplifier { voltage, current };

// The cross-section of the report: the line y = at (along x) or x = at (along y).
struct SectionLine {
  bool alongX = true;
  double at = 0;     // m
  std::string text;  // as typed, for messages
};

// A neighbouring room (--buur): a rectangle in the loop file's coordinates.
struct NeighbourArea {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // m, x0 < x1 and y0 < y1
  std::string name;                       // as given, else "1", "2", ...
};

struct Options {
  std::string loopFile = "lusveld.lus";  // found without regard to letter case
  std::vector<JoinedLoop> joined;        // in the order given
  std::optional<double> current;         // A, > 0
  std::optional<double> height;          // m, > 0
  std::optional<double> counterField;    // mA/m per A, its magnitude
  double margin = 3;                     // m, >= 0
  bool marginGiven = false;              // --marge given: a report's map keeps it
  double step = 0.05;                    // m, > 0
  std::string stepText = "0.05";         // as typed, for messages
  std::string csvFile;                   // empty: no CSV
  std::vector<std::string> outputs;      // -o: .pdf report, .png/.svg field picture
  bool makeReport = false;               // the report's maps and verdict are made (lusrapp: any -o)
  double dpi = 150;                      // of a PNG
  std::string project;                   // --project: the hall's name; empty: none
  std::optional<double> wire;            // mm2; none: verstk.log's, else kDefaultWire
  std::optional<int> windings;           // >= 1; none: verstk.log's, else 1
  double standing = 1.7;                 // m, > 0; 0: no standing height
  bool standingJudged = false;           // --staand given: the standing height is judged
  // The drive as built; what is not given comes from verstk.log when it
  // belongs to the loop, else a bare voltage amplifier of unknown rating.
  std::optional<Amplifier> amplifier;
  std::optional<double> seriesResistance;  // ohm, >= 0
  std::optional<double> maxVoltage;        // V rms, > 0
  std::optional<double> maxCurrent;        // A rms, > 0
  std::optional<Connection> connection;    // none: in series, or apart with --kwadratisch
  MetalLoss metalLoss;                     // dB re 1 kHz; empty: not measured
  std::optional<SectionLine> section;      // none: the longer axis of the seat box
  std::vector<NeighbourArea> neighbours;
  std::optional<double> neighbourLimit;  // dB re the nominal field
  std::optional<double> storeyAbove;     // m, the storey height of the floor above
  std::optional<double> storeyBelow;     // m, the storey height of the floor below
  int threads = 0;                       // 0: every core
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// What the parse gives: the options, or the one-line message (without the
// program's name) of the first fault.
struct ParseResult {
  Options options;
  std::string error;
};

// Another program's command line on the same rules: the shared long
// options it takes, and its own valued long options, which take(name,
// shown, value) stores, giving the message of a bad value or "".
struct OwnOptions {
  std::string program;                   // in "zie PROGRAM --help"
  std::vector<std::string_view> shared;  // the shared valued long options it takes
  std::vector<std::string_view> names;   // its own valued long options
  std::function<std::string(std::string_view name, const std::string& shown, const std::string& value)> take;
};

ParseResult ParseOptions(const std::vector<std::string>& args, const OwnOptions* own = nullptr);

// What a loop can be: the figures of a design, typed or read from a log, lie
// within these (LUSVELD's current search and its h, MEERWDG's wire).
inline constexpr double kMostCurrent = 1000;              // A
inline constexpr double kMostHeight = 30;                 // m
inline constexpr double kMostCounterField = 1000;         // mA/m per A, its magnitude
inline constexpr double kMostMargin = 1000;               // m
inline constexpr double kLeastWire = 0.1, kMostWire = 8;  // mm2
inline constexpr double kMostStorey = 100;                // m
inline constexpr double kMostNeighbourLimit = 60;         // dB either way
inline constexpr double kDefaultWire = 1.5;               // mm2
inline constexpr double kMostSeriesResistance = 1000;     // ohm
inline constexpr double kMostVoltage = 10000;             // V rms
inline constexpr double kMostMetalLoss = 60;              // dB either way

// What is wrong with a current (A), a measuring height (m) or a
// counter-field (mA/m per A, either sign) of a design, in Dutch; empty when
// it lies within the bounds above.
std::string CurrentFault(double current);
std::string HeightFault(double height);
std::string CounterFieldFault(double counterField);

// A number as typed on a command line: the whole text, a point or (one
// number, Dutch habit) a comma as decimal mark, finite. Empty when it is none.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace lusrapp
