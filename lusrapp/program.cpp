// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp: the report's stages, then render and commit its files, or a summary.
#include "lusrapp/program.h"

#include <omp.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <new>
#include <optional>

#include "console/files/textfile.h"
#include "fieldreport/design/command.h"
#include "fieldreport/design/designreport.h"
#include "fieldreport/design/drivesetup.h"
#include "fieldreport/design/jsonreport.h"
#include "fieldreport/design/options.h"
#include "fieldreport/design/progress.h"
#include "fieldreport/design/stages.h"
#include "fieldreport/drawing/report.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/map/finemap.h"
#include "fieldreport/verdict/geometry.h"
#include "fieldreport/verdict/verdict.h"
#include "loopphysics/constants.h"
#include "lusrapp/csv.h"
#include "lusrapp/help.h"

namespace lusrapp {

namespace {

// The files the run writes, each a temporary until it is committed.
struct Targets {
  std::unique_ptr<con::StreamingFileWriter> csv;                   // none without --csv
  std::vector<std::unique_ptr<con::StreamingFileWriter>> outputs;  // in the order of -o
};

// The targets first: an unwritable one is refused before any work. What a
// killed run left in the folders written to goes first; a link is followed
// only within the folder of the name given.
Targets OpenTargets(const Options& o) {
  std::vector<std::string> names = o.outputs;
  if (!o.csvFile.empty()) names.insert(names.begin(), o.csvFile);
  for (const std::string& name : names) con::RemoveStaleTemporaries(con::FolderOf(name));
  auto writer = [](const std::string& name) {
    return std::make_unique<con::StreamingFileWriter>(name, con::FolderOf(name));
  };
  Targets t;
  if (!o.csvFile.empty()) t.csv = writer(o.csvFile);
  for (const std::string& name : o.outputs) t.outputs.push_back(writer(name));
  return t;
}

// Every -o drawn, in order, before anything is committed: a drawing that
// fails writes nothing.
std::vector<std::string> Render(const Options& o, const Report& made, const ReportFigures& figures,
                                const std::atomic<bool>* stop) {
  std::vector<std::string> drawn;
  for (const std::string& name : o.outputs) {
    if (IsJsonName(name)) {
      drawn.push_back(RenderJson(made, figures));
      continue;
    }
    try {
      switch (*FormatForName(name)) {
        case Format::Pdf: drawn.push_back(RenderPdf(made)); break;
        case Format::Png: drawn.push_back(RenderPng(made, o.dpi)); break;
        case Format::Svg: drawn.push_back(RenderSvg(made)); break;
      }
    } catch (const RenderError& e) {
      throw BadInput(name + ": " + e.what());
    }
    if (stop && stop->load()) throw Stopped();
  }
  return drawn;
}

void WriteCsvTarget(con::StreamingFileWriter& csv, const Maps& maps, const Current& current, const Loaded& in,
                    int threads, const std::atomic<bool>* stop) {
  if (!WriteCsv(maps.listening, current.amperes, in.counterField, csv, stop, threads)) throw Stopped();
  if (stop && stop->load()) throw Stopped();
}

// The drawings into their temporaries, then every target at once.
void Commit(Targets& targets, const std::vector<std::string>& drawn, const std::atomic<bool>* stop) {
  for (std::size_t k = 0; k < drawn.size(); ++k) targets.outputs[k]->Write(drawn[k]);
  if (stop && stop->load()) throw Stopped();
  if (targets.csv) targets.csv->Commit();
  for (auto& w : targets.outputs) w->Commit();
}

// Overspill, neighbours and floors, from the wires as the report has them.
void SummariseSurroundings(std::ostream& out, const Options& o, const Loaded& in, const Current& current) {
  std::vector<Polygon> loops{ToPolygon(in.first.loop)};
  for (const LoopDrawing& d : in.joined) loops.push_back(ToPolygon(d.loop));
  const PointField seen = SeenAt(in.loops, current.amperes, in.counterField);
  const std::array<Overspill, 2> spill = FindOverspill(seen, loops);
  out << "overspraak buiten de lus:";
  for (const Overspill& s : spill) {
    out << " " << PointNumber(s.thresholdDb, 0) << " dB ";
    if (!s.found)
      out << "nergens";
    else if (s.beyond)
      out << "verder dan " << PointNumber(kOverspillReach, 0) << " m";
    else
      out << "tot " << PointNumber(s.distance, 2) << " m (" << (s.side[0] == '+' ? "+" : "-") << s.side.back()
          << "-kant)";
    out << (&s == &spill.front() ? "," : "\n");
  }
  auto highest = [&](const std::string& what, const PointField& f, const Box& area) {
    const PlacedField p = HighestIn(f, area);
    out << what << ": hoogst " << PointNumber(p.dB, 1) << " dB bij x " << PointNumber(p.where.x, 2) << ", y "
        << PointNumber(p.where.y, 2) << " m\n";
  };
  for (const NeighbourArea& n : o.neighbours) highest("buurruimte " + n.name, seen, {n.x0, n.y0, n.x1, n.y1});
  std::vector<Polygon> hall = loops;
  for (const auto& s : in.first.seats) hall.push_back(ToPolygon(s));
  const Box footprint = BoundingBox(hall);
  if (o.storeyAbove)
    highest("verdieping erboven",
            SeenAt(FloorLoops(in.loops, *o.storeyAbove, true), current.amperes, in.counterField), footprint);
  if (o.storeyBelow)
    highest("verdieping eronder",
            SeenAt(FloorLoops(in.loops, *o.storeyBelow, false), current.amperes, in.counterField), footprint);
}

// No CSV and no report: what the map says, in a few lines.
void Summarise(std::ostream& out, const Options& o, const Loaded& in, const FineMap& map,
               const Current& current) {
  const LoopDrawing& first = in.first;
  const MapGrid& grid = in.grid;
  double low = INFINITY, high = 0, sum = 0;
  std::size_t seatPoints = 0, good = 0;
  for (std::size_t p = 0; p < map.perAmpere.size(); ++p) {
    if (!(map.seat[p] & 1)) continue;
    const double H = SeatField(map.perAmpere[p], current.amperes, in.counterField);
    low = std::fmin(low, H);
    high = std::fmax(high, H);
    sum += H;
    ++seatPoints;
    if (InBand(H)) ++good;
  }
  out << first.name << ": lus van " << first.loop.size() - 1 << " hoekpunten, " << first.seatAreas
      << " stoelvak(ken)";
  for (std::size_t k = 0; k < in.joined.size(); ++k)
    out << "; "
        << (o.joined[k].join == Join::plus    ? "+ "
            : o.joined[k].join == Join::minus ? "- "
                                              : "& ")
        << in.joined[k].name;
  out << "\n";
  if (const std::string ccw = CounterClockwiseSeats(first); !ccw.empty()) out << ccw << "\n";
  out << "raster " << grid.nx << " x " << grid.ny << " punten, stap " << PointNumber(grid.step, 3) << " m, x "
      << PointNumber(grid.X(0), 3) << " tot " << PointNumber(grid.X(grid.nx - 1), 3) << " m, y "
      << PointNumber(grid.Y(0), 3) << " tot " << PointNumber(grid.Y(grid.ny - 1), 3) << " m\n";
  out << "meethoogte";
  for (const MapLoop& l : in.loops) out << " " << PointNumber(l.height, 2);
  out << " m, tegenveld " << PointNumber(in.counterField, 1) << " mA/m per A\n";
  out << "stroom " << PointNumber(current.amperes, 3) << " A (" << current.source << ")\n";
  if (seatPoints > 0) {
    out << "in de stoelvakken: " << PointNumber(low, 1) << " tot " << PointNumber(high, 1)
        << " mA/m, gemiddeld " << PointNumber(sum / static_cast<double>(seatPoints), 1) << " mA/m, "
        << PointNumber(ShownShare(good, seatPoints), 1) << " % tussen "
        << PointNumber(physics::kGoodBandLow, 1) << " en " << PointNumber(physics::kGoodBandHigh, 1)
        << " mA/m";
    if (good < seatPoints) out << " (" << seatPoints - good << " van " << seatPoints << " punten erbuiten)";
    out << "\n";
  }
  if (map.onWirePoints > 0) out << map.onWirePoints << " punten op een draad, gevuld uit hun buren\n";
  SummariseSurroundings(out, o, in, current);
}

// The stages in their order; each returns its result or throws Error.
void RunStages(const Options& o, std::ostream& out, const std::atomic<bool>* stop, bool stderrIsTerminal) {
  // One count of threads for every parallel loop of the run: handed to the
  // map and the CSV, and OpenMP's default for the verdict's and geometry's.
  const int threads = o.threads > 0 ? o.threads : omp_get_num_procs();
  omp_set_num_threads(threads);
  Loaded in = Load(o);
  Targets targets = OpenTargets(o);
  Maps maps = Compute(o, in, threads, stop, stderrIsTerminal);
  const Current current = ChooseCurrent(o, in, maps.listening);
  if (!targets.csv && o.outputs.empty()) return Summarise(out, o, in, maps.listening, current);
  // The CSV holds the map of the margin asked for, whatever the report draws.
  if (targets.csv) WriteCsvTarget(*targets.csv, maps, current, in, threads, stop);
  std::vector<std::string> drawn;
  if (!o.outputs.empty()) {
    WidenToOverspill(o, in, maps, current, threads, stop, stderrIsTerminal);
    ReportFigures figures;
    const Report made = Judge(o, in, maps, current, figures);
    drawn = Render(o, made, figures, stop);
  }
  Commit(targets, drawn, stop);
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::atomic<bool>* stop, bool stderrIsTerminal) {
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    err << "lusrapp: " << parsed.error << "\n";
    return kExitBadInput;
  }
  const Options& o = parsed.options;
  // What goes to standard output must arrive there (a full disk, a closed pipe).
  auto delivered = [&](int status) {
    if (out.flush()) return status;
    err << "lusrapp: schrijffout op de standaarduitvoer\n";
    return kExitBadInput;
  };
  if (o.help) {
    out << HelpText();
    return delivered(kExitOk);
  }
  if (o.version) {
    out << VersionText();
    return delivered(kExitOk);
  }
  return Reported("lusrapp", out, err, [&] { RunStages(o, out, stop, stderrIsTerminal); });
}

}  // namespace lusrapp
