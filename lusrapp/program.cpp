// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp: reading the loops and the design, the fine map, the CSV.
#include "lusrapp/program.h"

#include <omp.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <new>

#include "console/files/textfile.h"
#include "lusrapp/csv.h"
#include "lusrapp/designreport.h"
#include "lusrapp/drawing.h"
#include "lusrapp/finemap.h"
#include "lusrapp/options.h"
#include "lusrapp/progress.h"
#include "lusrapp/report/report.h"
#include "lusrapp/verdict/geometry.h"
#include "lusrapp/verdict/verdict.h"

namespace lusrapp {

namespace {

constexpr double kDefaultHeight = 1.2;              // m, LUSVELD's own

// A bad argument or file: its message, for the one line on standard error.
struct BadInput {
  std::string message;
};

// A number with a decimal point, as the summary and the messages write it
// (the report's Dutch comma is the verdict's Number).
std::string PointNumber(double value, int decimals) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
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
        throw BadInput{written[k].first + ": dat is een lusbestand of zijn lusveld.log; kies een andere naam voor de uitvoer"};
    for (std::size_t m = 0; m < k; ++m)
      if (same(written[k].second, written[m].second))
        throw BadInput{written[k].first + ": hetzelfde bestand als " + written[m].first};
  }
}

LoopDrawing Read(const std::string& file) {
  LoopDrawing d;
  std::string error;
  if (!ReadDrawing(file, d, error)) throw BadInput{file + ": " + error};
  // Wire that only runs back along itself carries no net current anywhere:
  // its field is rounding noise, and no current makes a design of it.
  if (!EnclosesSomething(ToPolygon(d.loop)))
    throw BadInput{file +
                   ": de lus omsluit niets (de draad gaat heen en terug langs dezelfde lijn) en geeft dus geen veld"};
  return d;
}

// A height from a log, where no --hoogte overrides it.
double LogHeight(const LoopDrawing& d) {
  const double h = d.log->height;
  if (const std::string fault = HeightFault(h); !fault.empty())
    throw BadInput{LogName(d.name) + ": meethoogte " + PointNumber(h, 2) + " m; " + fault + "; geef --hoogte"};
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

int RunChecked(const Options& o, std::ostream& out, const std::atomic<bool>* stop, bool stderrIsTerminal) {
  // One setting for every parallel loop of the run (map, CSV, verdict, geometry).
  omp_set_num_threads(o.threads > 0 ? o.threads : omp_get_num_procs());
  // The report's own faults first, before any file is read.
  const bool report = !o.outputs.empty();
  for (const std::string& name : o.outputs) {
    if (!FormatForName(name))
      throw BadInput{"-o " + name + ": onbekende soort uitvoer; bekend zijn .pdf (rapport), .png en .svg (veldbeeld)"};
  }
  RefuseClashingTargets(o);

  // The loops and their heights.
  const LoopDrawing first = Read(o.loopFile);
  std::vector<LoopDrawing> joined;
  for (const JoinedLoop& j : o.joined) joined.push_back(Read(j.file));

  const double firstHeight = o.height ? *o.height : first.log ? LogHeight(first) : kDefaultHeight;
  std::vector<MapLoop> loops;
  loops.push_back({Wire(first.loop), firstHeight, Join::plus});
  for (std::size_t k = 0; k < joined.size(); ++k) {
    const double h = o.height ? *o.height : joined[k].log ? LogHeight(joined[k]) : firstHeight;
    loops.push_back({Wire(joined[k].loop), h, o.joined[k].join});
  }
  const lusveld::Engine* seats = first.seatsPresent ? first.engine.get() : nullptr;

  const double counterField = o.counterField ? *o.counterField
                              : first.log && first.log->counterField ? std::fabs(*first.log->counterField)
                                                                     : 0.0;
  // What the log gives is held to the options' bounds; the option goes before it.
  if (const std::string fault = CounterFieldFault(counterField); !fault.empty())
    throw BadInput{LogName(first.name) + ": tegenveld " + Shortest(counterField) + " mA/m per A; " + fault +
                   "; geef --tegenveld"};
  if (!o.current && first.log) {
    if (const std::string fault = CurrentFault(first.log->current); !fault.empty())
      throw BadInput{LogName(first.name) + ": stroom " + Shortest(first.log->current) + " A; " + fault +
                     "; geef --stroom"};
  }

  // The grid over every loop and the first file's seat areas and points.
  Bounds box = first.extent;
  for (const LoopDrawing& d : joined) Widen(box, d.extent);
  MapGrid grid;
  double wouldBe = 0;
  if (!MakeGrid(box, o.margin, o.step, grid, wouldBe))
    throw BadInput{"--stap " + o.stepText + ": het raster zou " + CountText(wouldBe) +
                   " punten tellen, meer dan 50000000; kies een grotere stap of een kleinere marge"};

  SectionLine section;
  if (report) {
    std::string error;
    if (!PlaceSection(o.section, SeatBox(first), grid, section, error)) throw BadInput{error};
  }

  // The targets first: an unwritable one is refused before any work. What a
  // killed run left in the folders written to goes first; a link is followed
  // only within the folder of the name given.
  std::vector<std::string> targets = o.outputs;
  if (!o.csvFile.empty()) targets.insert(targets.begin(), o.csvFile);
  for (const std::string& name : targets) con::RemoveStaleTemporaries(con::FolderOf(name));
  auto writer = [](const std::string& name) {
    return std::make_unique<con::StreamingFileWriter>(name, con::FolderOf(name));
  };
  std::unique_ptr<con::StreamingFileWriter> csv;
  if (!o.csvFile.empty()) csv = writer(o.csvFile);
  std::vector<std::unique_ptr<con::StreamingFileWriter>> outputs;
  for (const std::string& name : o.outputs) outputs.push_back(writer(name));

  // The report judges the standing height too: every loop at that height.
  const bool standing = report && o.standing > 0;
  FineMap map, standingMap;
  MapControl control;
  control.stop = stop;
  {
    ProgressBar bar(stderrIsTerminal && !o.quiet, control.pointsDone, grid.Points() * (standing ? 2 : 1));
    if (!ComputeFineMap(loops, seats, grid, control, map)) return kExitStopped;
    if (standing) {
      std::vector<MapLoop> high = loops;
      for (MapLoop& l : high) l.height = o.standing;
      if (!ComputeFineMap(high, seats, grid, control, standingMap)) return kExitStopped;
    }
  }

  double current = 0;
  std::string currentSource;
  CurrentFrom from = CurrentFrom::option;
  if (o.current) {
    current = *o.current;
    currentSource = "opgegeven";
  } else if (first.log) {
    current = first.log->current;
    currentSource = "uit " + LogName(first.name);
    from = CurrentFrom::log;
  } else {
    from = CurrentFrom::computed;
    CurrentSearch search;
    const bool found = FindMeanCurrent(map, first.seatsPresent, first.measuringField, counterField, search);
    // Seat areas narrower than the step hold no grid point: say so, not that the field is 0.
    if (!found && search.counted == 0 && first.seatsPresent)
      throw BadInput{"--stap " + o.stepText + ": geen rasterpunt valt in een stoelvak; kies een kleinere stap"};
    if (!found)
      throw BadInput{first.name + ": geen stroom geeft gemiddeld 100 mA/m: het veld " +
                     std::string(!first.seatsPresent ? "in het meetveld" : "in de stoelvakken") +
                     " is overal 0 (of niet boven het tegenveld); geef --stroom"};
    current = search.current;
    currentSource = "gemiddeld 100 mA/m over " + std::to_string(search.counted) +
                    (!first.seatsPresent ? " punten van het meetveld" : " zitplaatspunten");
  }

  if (csv) {
    if (!WriteCsv(map, current, counterField, *csv, stop)) return kExitStopped;
    if (stop && stop->load()) return kExitStopped;
  }
  if (report) {
    DesignInput in;
    in.options = &o;
    in.first = &first;
    for (const LoopDrawing& d : joined) in.joined.push_back(&d);
    for (const MapLoop& l : loops) in.heights.push_back(l.height);
    in.listening = &map;
    in.standing = standing ? &standingMap : nullptr;
    in.current = current;
    in.from = from;
    in.currentSource = from == CurrentFrom::option     ? "opgegeven met --stroom"
                       : from == CurrentFrom::computed ? "berekend voor " + currentSource
                                                       : currentSource;
    in.counterField = counterField;
    in.section = section;
    in.date = Today();
    in.version = SUITE_VERSION;
    const Report made = MakeDesignReport(in);
    // Everything drawn before anything is committed: a drawing that fails writes nothing.
    for (std::size_t k = 0; k < outputs.size(); ++k) {
      std::string bytes;
      try {
        switch (*FormatForName(o.outputs[k])) {
          case Format::Pdf: bytes = RenderPdf(made); break;
          case Format::Png: bytes = RenderPng(made, o.dpi); break;
          case Format::Svg: bytes = RenderSvg(made); break;
        }
      } catch (const RenderError& e) {
        throw BadInput{o.outputs[k] + ": " + e.what()};
      }
      if (stop && stop->load()) return kExitStopped;
      outputs[k]->Write(bytes);
    }
  }
  if (csv || report) {
    if (stop && stop->load()) return kExitStopped;
    if (csv) csv->Commit();
    for (auto& w : outputs) w->Commit();
    return kExitOk;
  }

  // No CSV: what the map says, in a few lines.
  double low = INFINITY, high = 0, sum = 0;
  std::size_t seatPoints = 0, good = 0;
  for (std::size_t p = 0; p < map.perAmpere.size(); ++p) {
    if (!(map.seat[p] & 1)) continue;
    const double H = SeenField(map.perAmpere[p], current, counterField);
    low = std::fmin(low, H);
    high = std::fmax(high, H);
    sum += H;
    ++seatPoints;
    if (InBand(H)) ++good;
  }
  out << first.name << ": lus van " << first.loop.size() - 1 << " hoekpunten, " << first.seatAreas
      << " stoelvak(ken)";
  for (std::size_t k = 0; k < joined.size(); ++k)
    out << "; " << (o.joined[k].join == Join::plus ? "+ " : o.joined[k].join == Join::minus ? "- " : "& ")
        << joined[k].name;
  out << "\n";
  out << "raster " << grid.nx << " x " << grid.ny << " punten, stap " << PointNumber(grid.step, 3) << " m, x "
      << PointNumber(grid.X(0), 3) << " tot " << PointNumber(grid.X(grid.nx - 1), 3) << " m, y " << PointNumber(grid.Y(0), 3)
      << " tot " << PointNumber(grid.Y(grid.ny - 1), 3) << " m\n";
  out << "meethoogte";
  for (const MapLoop& l : loops) out << " " << PointNumber(l.height, 2);
  out << " m, tegenveld " << PointNumber(counterField, 1) << " mA/m per A\n";
  out << "stroom " << PointNumber(current, 3) << " A (" << currentSource << ")\n";
  if (seatPoints > 0) {
    out << "in de stoelvakken: " << PointNumber(low, 1) << " tot " << PointNumber(high, 1) << " mA/m, gemiddeld "
        << PointNumber(sum / static_cast<double>(seatPoints), 1) << " mA/m, " << PointNumber(ShownShare(good, seatPoints), 1)
        << " % tussen 70.7 en 141.4 mA/m";
    if (good < seatPoints) out << " (" << seatPoints - good << " van " << seatPoints << " punten erbuiten)";
    out << "\n";
  }
  if (map.onWirePoints > 0) out << map.onWirePoints << " punten op een draad, gevuld uit hun buren\n";
  return kExitOk;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::atomic<bool>* stop,
        bool stderrIsTerminal) {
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
    const int status = RunChecked(o, out, stop, stderrIsTerminal);
    return status == kExitOk ? delivered(status) : status;
  } catch (const BadInput& e) {
    err << "lusrapp: " << e.message << "\n";
    return kExitBadInput;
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
