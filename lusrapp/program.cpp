// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp as stages: load, compute, choose the current, judge, render, commit.
#include "lusrapp/program.h"

#include <omp.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <new>
#include <optional>

#include "console/files/textfile.h"
#include "fieldreport/drawing/report.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/map/finemap.h"
#include "fieldreport/verdict/geometry.h"
#include "fieldreport/verdict/verdict.h"
#include "loopphysics/constants.h"
#include "lusrapp/csv.h"
#include "lusrapp/designreport.h"
#include "lusrapp/drivesetup.h"
#include "lusrapp/jsonreport.h"
#include "lusrapp/options.h"
#include "lusrapp/progress.h"

namespace lusrapp {

namespace {

constexpr double kDefaultHeight = 1.2;  // m, LUSVELD's own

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

// Where a name lands on disk: the file a write would replace (letter case
// ignored, links followed), so that two spellings of one file compare equal.
std::filesystem::path Landing(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(con::NameForWriting(name), ec);
  const std::filesystem::path p = std::filesystem::weakly_canonical(whole, ec);
  return ec ? whole : p;
}

// An output may replace neither a file the run reads (a loop, its log) nor
// another output of the same run: either would lose a file without a word.
void RefuseClashingTargets(const Options& o) {
  std::vector<std::filesystem::path> read;
  read.push_back(Landing(o.loopFile));
  for (const JoinedLoop& j : o.joined) read.push_back(Landing(j.file));
  const std::size_t loops = read.size();
  for (std::size_t k = 0; k < loops; ++k) read.push_back(Landing(LogName(read[k].string())));
  std::vector<std::pair<std::string, std::filesystem::path>> written;
  if (!o.csvFile.empty()) written.push_back({"--csv " + o.csvFile, Landing(o.csvFile)});
  for (const std::string& name : o.outputs) written.push_back({"-o " + name, Landing(name)});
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
  if (!o.outputs.empty()) in.section = PlaceSection(o.section, SeatBox(first), in.grid);
  return in;
}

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

struct Maps {
  FineMap listening;
  std::optional<FineMap> standing;  // every loop at the standing height, only for a report
};

Maps Compute(const Options& o, const Loaded& in, int threads, const std::atomic<bool>* stop,
             bool stderrIsTerminal) {
  // The report judges the standing height too: every loop at that height.
  const bool standing = !o.outputs.empty() && o.standing > 0;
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

struct Current {
  double amperes = 0;
  CurrentFrom from = CurrentFrom::option;
  std::string source;  // the summary's words for where it came from
};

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
  if (o.outputs.empty() || o.marginGiven) return;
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
  try {
    RunStages(o, out, stop, stderrIsTerminal);
    return delivered(kExitOk);
  } catch (const Error& e) {
    if (*e.what()) err << "lusrapp: " << e.what() << "\n";
    return e.Status();
  } catch (const con::FileFailure& e) {
    // The file failures that reach here are those of the CSV and -o targets.
    err << "lusrapp: " << e.fileName << ": kan niet schrijven" << (e.reason.empty() ? "" : ": " + e.reason)
        << "\n";
    return kExitBadInput;
  } catch (const std::bad_alloc&) {
    err << "lusrapp: interne fout: te weinig geheugen\n";
    return kExitInternal;
  } catch (const std::exception& e) {
    err << "lusrapp: interne fout: " << e.what() << "\n";
    return kExitInternal;
  }
}

}  // namespace lusrapp
