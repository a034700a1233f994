// SPDX-License-Identifier: GPL-3.0-or-later
// The stages of a design report from loop files, for every program that
// reports a hall (lusrapp, lusplan): each returns its result or throws
// Error; nothing is written.
#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/design/designreport.h"
#include "fieldreport/design/options.h"
#include "fieldreport/drawing/report.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/map/finemap.h"

namespace lusrapp {

// A number with a decimal point, as summaries and messages write it (the
// report's Dutch comma is the verdict's Number); the shortest form that reads back.
std::string PointNumber(double value, int decimals);
std::string Shortest(double value);
// The lusveld.log beside a loop file, as messages name it.
std::string LogName(const std::string& loopFile);

// The loops as the map computes them, the files they came from, the grid,
// and the cross-section: everything read and checked before any work.
struct Loaded {
  LoopDrawing first;
  std::vector<LoopDrawing> joined;  // in the order of the options
  std::vector<MapLoop> loops;       // first, then joined, each at its height
  double counterField = 0;          // mA/m per A
  Bounds box;                       // every loop and the first file's seats
  double margin = 0;                // m, round box
  MapGrid grid;
  SectionLine section;  // only for a report
};

// Every loop read and checked, the grid laid, before any work. BadInput
// for a file, a figure of its log or a grid that cannot be.
Loaded Load(const Options& o);

struct Maps {
  FineMap listening;
  std::optional<FineMap> standing;  // every loop at the standing height, only for a report
};

// The maps; Stopped when stop is set. The standing height only for a report.
Maps Compute(const Options& o, const Loaded& in, int threads, const std::atomic<bool>* stop,
             bool stderrIsTerminal);

struct Current {
  double amperes = 0;
  CurrentFrom from = CurrentFrom::option;
  std::string source;  // the summary's words for where it came from
};

// The option, else the log's, else the current for a mean of 100 mA/m.
Current ChooseCurrent(const Options& o, const Loaded& in, const FineMap& map);

// A report's map widened (computed again) to the -20 dB line and every
// neighbouring room, unless --marge fixes it.
void WidenToOverspill(const Options& o, Loaded& in, Maps& maps, const Current& current, int threads,
                      const std::atomic<bool>* stop, bool stderrIsTerminal);

// The report's figures and verdict; the maps become the seen fields in place.
Report Judge(const Options& o, const Loaded& loaded, Maps& maps, const Current& current,
             ReportFigures& figures);

// The whole report in memory, the stages in their order.
struct MadeReport {
  Report report;
  ReportFigures figures;
  Current current;
};
MadeReport MakeReport(const Options& o, int threads, const std::atomic<bool>* stop, bool stderrIsTerminal);

}  // namespace lusrapp
