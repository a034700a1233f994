// SPDX-License-Identifier: GPL-3.0-or-later
// The stages of a design report: load, compute, choose the current, widen
// to the overspill, judge.
#include "fieldreport/design/stages.h"

#include <omp.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "console/files/textfile.h"
#include "fieldreport/design/jsonreport.h"
#include "fieldreport/design/progress.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/verdict/geometry.h"
#include "loopphysics/constants.h"

namespace lusrapp {

namespace {
constexpr double kDefaultHeight = 1.2;  // m, LUSVELD's own
}  // namespace

// A number with a decimal point, as the summary and the messages write it
// (the report's Dutch comma is the verdict's Number).
std::string PointNumber(double value, int decimals) {
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string Shortest(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string LogName(const std::string& loopFile) { return LogBeside(loopFile).string(); }

namespace {

// An output may replace neither a file the run reads (a loop, its log) nor
// another output of the same run: either would lose a file without a word.
void RefuseClashingTargets(const Options& o) {
  std::vector<std::filesystem::path> read;
  read.push_back(con::Landing(o.loopFile));
  for (const JoinedLoop& j : o.joined) read.push_back(con::Landing(j.file));
  const std::size_t loops = read.size();
  for (std::size_t k = 0; k < loops; ++k) read.push_back(con::Landing(LogName(read[k].string())));
  std::vector<std::pair<std::string, std::filesystem::path>> written;
  if (!o.csvFile.empty()) written.push_back({"--csv " + o.csvFile, con::Landing(o.csvFile)});
  for (const std::string& name : o.outputs) written.push_back({"-o " + name, con::Landing(name)});
  // Letter case does not tell files apart in the suite.
  auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    return con::SameIgnoringCase(a.string(), b.string());
  };
  for (std::size_t k = 0; k < written.size(); ++k) {
    for (const std::filesystem::path& in : read)
      if (same(written[k].second, in))
        throw BadInput(written[k].first +
                       ": dat is een lusbestand of zijn lusveld.log; kies een andere naam voor de uitvoer");
    for (std::size_t m = 0; m < k; ++m)
      if (same(written[k].second, written[m].second))
        throw BadInput(written[k].first + ": hetzelfde bestand als " + written[m].first);
  }
}

LoopDrawing Read(const std::string& file) {
  LoopDrawing d;
  std::string error;
  if (!ReadDrawing(file, d, error)) throw BadInput(file + ": " + error);
  // Wire that only runs back along itself carries no net current anywhere:
  // its field is rounding noise, and no current makes a design of it.
  if (!EnclosesSomething(ToPolygon(d.loop)))
    throw BadInput(
        file +
        ": de lus omsluit niets (de draad gaat heen en terug langs dezelfde lijn) en geeft dus geen veld");
  return d;
}

// A height from a log, where no --hoogte overrides it.
double LogHeight(const LoopDrawing& d) {
  const double h = d.log->height;
  if (const std::string fault = HeightFault(h); !fault.empty())
    throw BadInput(LogName(d.name) + ": meethoogte " + PointNumber(h, 2) + " m; " + fault +
                   "; geef --hoogte");
  return h;
}

lusveld::WirePolygons Wire(const std::vector<lusveld::WireCorner>& corners) {
  lusveld::WirePolygons w;
  w.Add(corners);
  return w;
}

void Widen(Bounds& box, const Bounds& other) {
  box.xMin = std::fmin(box.xMin, other.xMin);
  box.xMax = std::fmax(box.xMax, other.xMax);
  box.yMin = std::fmin(box.yMin, other.yMin);
  box.yMax = std::fmax(box.yMax, other.yMax);
}

std::string CountText(double n) {
  if (!std::isfinite(n)) return "oneindig veel";
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::fixed, 0);
  return ec == std::errc() ? std::string(buffer, end) : std::string("oneindig veel");
}

}  // namespace

Loaded Load(const Options& o) {
  // The report's own faults first, before any file is read.
  for (const std::string& name : o.outputs) {
    if (!FormatForName(name) && !IsJsonName(name))
      throw BadInput("-o " + name +
                     ": onbekende soort uitvoer; bekend zijn .pdf (rapport), .png en .svg (veldbeeld) en "
                     ".json (cijfers)");
  }
  RefuseClashingTargets(o);

  Loaded in;
  in.first = Read(o.loopFile);
  const LoopDrawing& first = in.first;
  for (const JoinedLoop& j : o.joined) in.joined.push_back(Read(j.file));

  const double firstHeight = o.height ? *o.height : first.log ? LogHeight(first) : kDefaultHeight;
  in.loops.push_back({Wire(first.loop), firstHeight, Join::plus});
  for (std::size_t k = 0; k < in.joined.size(); ++k) {
    const double h = o.height ? *o.height : in.joined[k].log ? LogHeight(in.joined[k]) : firstHeight;
    in.loops.push_back({Wire(in.joined[k].loop), h, o.joined[k].join});
  }

  in.counterField = o.counterField                         ? *o.counterField
                    : first.log && first.log->counterField ? std::fabs(*first.log->counterField)
                                                           : 0.0;
  // What the log gives is held to the options' bounds; the option goes before it.
  if (const std::string fault = CounterFieldFault(in.counterField); !fault.empty())
    throw BadInput(LogName(first.name) + ": tegenveld " + Shortest(in.counterField) + " mA/m per A; " +
                   fault + "; geef --tegenveld");
  if (!o.current && first.log && first.log->current) {
    if (const std::string fault = CurrentFault(*first.log->current); !fault.empty())
      throw BadInput(LogName(first.name) + ": stroom " + Shortest(*first.log->current) + " A; " + fault +
                     "; geef --stroom");
  }

  // The grid over every loop and the first file's seat areas and points.
  Bounds box = first.extent;
  for (const LoopDrawing& d : in.joined) Widen(box, d.extent);
  double wouldBe = 0;
  in.box = box;
  in.margin = o.margin;
  if (!MakeGrid(box, o.margin, o.step, in.grid, wouldBe))
    throw BadInput("--stap " + o.stepText + ": het raster zou " + CountText(wouldBe) +
                   " punten tellen, meer dan 50000000; kies een grotere stap of een kleinere marge");
  if (o.makeReport) in.section = PlaceSection(o.section, SeatBox(first), in.grid);
  return in;
}

Maps Compute(const Options& o, const Loaded& in, int threads, const std::atomic<bool>* stop,
             bool stderrIsTerminal) {
  // The report judges the standing height too: every loop at that height.
  const bool standing = o.makeReport && o.standing > 0;
  const std::vector<std::uint8_t> seats = SeatMaskOf(in.first, in.grid);
  Maps maps;
  MapControl control;
  control.stop = stop;
  control.threads = threads;
  ProgressBar bar(stderrIsTerminal && !o.quiet, control.pointsDone, in.grid.Points() * (standing ? 2 : 1));
  if (!ComputeFineMap(in.loops, seats, in.grid, control, maps.listening)) throw Stopped();
  if (standing) {
    std::vector<MapLoop> high = in.loops;
    for (MapLoop& l : high) l.height = o.standing;
    if (!ComputeFineMap(high, seats, in.grid, control, maps.standing.emplace())) throw Stopped();
  }
  return maps;
}

// The option, else the log's, else the current for a mean of 100 mA/m.
Current ChooseCurrent(const Options& o, const Loaded& in, const FineMap& map) {
  const LoopDrawing& first = in.first;
  if (o.current) return {*o.current, CurrentFrom::option, "opgegeven"};
  if (first.log && first.log->current)
    return {*first.log->current, CurrentFrom::log, "uit " + LogName(first.name)};
  CurrentSearch search;
  std::vector<Polygon> outlines{ToPolygon(first.loop)};
  for (const LoopDrawing& d : in.joined) outlines.push_back(ToPolygon(d.loop));
  const std::vector<std::uint8_t> inside =
      first.seatsPresent ? std::vector<std::uint8_t>() : InsideMask(Place(map.grid), outlines);
  const bool found = FindMeanCurrent(map, first.seatsPresent, inside, in.counterField, search);
  // Seat areas narrower than the step hold no grid point: say so, not that the field is 0.
  if (!found && search.counted == 0 && first.seatsPresent)
    throw BadInput("--stap " + o.stepText + ": geen rasterpunt valt in een stoelvak; kies een kleinere stap");
  if (!found)
    throw BadInput(first.name + ": geen stroom geeft gemiddeld 100 mA/m: het veld " +
                   std::string(!first.seatsPresent ? "binnen de lus" : "in de stoelvakken") +
                   " is overal 0 (of niet boven het tegenveld); geef --stroom");
  // A short-form log stands beside the loop before any design: say why it gave no current.
  return {search.current, CurrentFrom::computed,
          "gemiddeld 100 mA/m over " + std::to_string(search.counted) +
              (!first.seatsPresent ? " punten binnen de lus" : " zitplaatspunten") +
              (first.log ? "; " + LogName(first.name) + " is de korte vorm, zonder ontwerp" : "")};
}

// A report's map reaches the -20 dB line all round, and every neighbouring
// room, unless --marge says how far it goes: the map is computed again, wider, when the overspill lies
// beyond the margin (and the wider grid stays within the points allowed).
// The current stays the one chosen on the first map.
void WidenToOverspill(const Options& o, Loaded& in, Maps& maps, const Current& current, int threads,
                      const std::atomic<bool>* stop, bool stderrIsTerminal) {
  if (!o.makeReport || o.marginGiven) return;
  std::vector<Polygon> loops{ToPolygon(in.first.loop)};
  for (const LoopDrawing& d : in.joined) loops.push_back(ToPolygon(d.loop));
  const Overspill spill = FindOverspill(SeenAt(in.loops, current.amperes, in.counterField), loops)[0];
  // The box lies round every wire, so a metre more than the distance from the
  // wire closes the line; the neighbouring rooms are drawn whole too.
  double reach = spill.found && !spill.beyond ? spill.distance + 1 : 0;
  for (const NeighbourArea& n : o.neighbours)
    reach = std::fmax(reach, std::fmax(std::fmax(in.box.xMin - n.x0, n.x1 - in.box.xMax),
                                       std::fmax(in.box.yMin - n.y0, n.y1 - in.box.yMax)) +
                                 0.5);
  const double margin = std::ceil(reach);
  if (margin <= in.margin) return;
  MapGrid wider;
  double wouldBe = 0;
  if (!MakeGrid(in.box, margin, o.step, wider, wouldBe)) return;
  in.grid = wider;
  in.margin = margin;
  in.section = PlaceSection(o.section, SeatBox(in.first), in.grid);
  maps = Compute(o, in, threads, stop, stderrIsTerminal);
}

// The report's figures and verdict. It uses the maps up: each map's field per
// ampere becomes the field an aid sees in place, so a large grid holds one
// field a map, not two.
Report Judge(const Options& o, const Loaded& loaded, Maps& maps, const Current& current,
             ReportFigures& figures) {
  const DriveSetup drive = ResolveDrive(o, loaded.first, current.amperes);
  // LUSVELD's seat rule needs the field per ampere, which the seen field replaces.
  std::vector<float> seatListening, seatStanding;
  if (loaded.first.seatsPresent && loaded.counterField != 0) {
    seatListening = SeenFields(maps.listening, current.amperes, loaded.counterField, true);
    if (maps.standing) seatStanding = SeenFields(*maps.standing, current.amperes, loaded.counterField, true);
  }
  ToSeenFields(maps.listening.perAmpere, current.amperes, loaded.counterField);
  if (maps.standing) {
    ToSeenFields(maps.standing->perAmpere, current.amperes, loaded.counterField);
    std::vector<std::uint8_t>().swap(maps.standing->seat);  // the listening map's seats serve both
  }
  DesignInput in;
  in.options = &o;
  in.first = &loaded.first;
  for (const LoopDrawing& d : loaded.joined) in.joined.push_back(&d);
  for (const MapLoop& l : loaded.loops) in.heights.push_back(l.height);
  in.loops = &loaded.loops;
  in.listening = &maps.listening;
  in.standing = maps.standing ? &*maps.standing : nullptr;
  in.seenListening = &maps.listening.perAmpere;
  in.seenStanding = maps.standing ? &maps.standing->perAmpere : nullptr;
  if (!seatListening.empty()) in.seatListening = &seatListening;
  if (!seatStanding.empty()) in.seatStanding = &seatStanding;
  in.current = current.amperes;
  in.from = current.from;
  in.currentSource = current.from == CurrentFrom::option     ? "opgegeven met --stroom"
                     : current.from == CurrentFrom::computed ? "berekend voor " + current.source
                                                             : current.source;
  in.counterField = loaded.counterField;
  in.drive = &drive;
  in.section = loaded.section;
  in.margin = loaded.margin;
  in.date = Today();
  in.version = SUITE_VERSION;
  return MakeDesignReport(in, &figures);
}

MadeReport MakeReport(const Options& o, int threads, const std::atomic<bool>* stop, bool stderrIsTerminal) {
  MadeReport made;
  Loaded in = Load(o);
  Maps maps = Compute(o, in, threads, stop, stderrIsTerminal);
  made.current = ChooseCurrent(o, in, maps.listening);
  WidenToOverspill(o, in, maps, made.current, threads, stop, stderrIsTerminal);
  made.report = Judge(o, in, maps, made.current, made.figures);
  return made;
}

}  // namespace lusrapp
