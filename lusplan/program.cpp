// SPDX-License-Identifier: GPL-3.0-or-later
// lusplan: the hall read, each kind searched, the winners written as loop
// files and reported as lusrapp reports them, compared and chosen.
#include "lusplan/program.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>

#include "console/files/textfile.h"
#include "fieldengine/loopfile.h"
#include "fieldreport/design/command.h"
#include "fieldreport/design/designreport.h"
#include "fieldreport/design/error.h"
#include "fieldreport/design/jsonreport.h"
#include "fieldreport/design/stages.h"
#include "fieldreport/drawing/plan.h"
#include "fieldreport/dxf/designdxf.h"
#include "fieldreport/dxf/dxfout.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/verdict/verdict.h"
#include "lusplan/search.h"
#include "manifest/manifest.h"

namespace lusplan {
namespace {

using lusrapp::BadInput;
using lusrapp::Number;
using nlohmann::json;

// Handed to lusrapp::ParseOptions by ParsePlanOptions as the options shared with lusrapp; their
// results arrive in PlanOptions::report.
constexpr std::string_view kShared[] = {"hoogte", "tegenveld", "metaalverlies", "draad",
                                        "buur",   "buureis",   "boven",         "onder",
                                        "stap",   "threads",   "uitvoer",       "project"};
// The options that TakeOwn handles. A name added here needs its own branch there, because a name
// that matches no branch is read as a list of kinds.
constexpr std::string_view kOwn[] = {"verdiepingeis", "soort", "inspringen", "uit"};
constexpr double kMostInset = 10;         // m
constexpr double kDefaultHeight = 1.2;    // m, LUSVELD's own
constexpr double kLeastCoarseStep = 0.2;  // m, the search's grid

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Returns an empty string when the value is taken and otherwise the Dutch message for the user,
// which ends up as the parse error. On an error the option concerned may be half filled, as with a
// list of kinds.
std::string TakeOwn(PlanOptions& p, std::string_view name, const std::string& shown,
                    const std::string& value) {
  if (name == "verdiepingeis") {
    const std::optional<double> x = lusrapp::ParseNumber(value);
    if (!x) return shown + " " + Quoted(value) + ": geen getal";
    if (std::fabs(*x) > lusrapp::kMostNeighbourLimit)
      return shown + " " + value + ": kies een eis van -60 tot en met 60 dB";
    p.floorLimit = *x;
    return "";
  }
  if (name == "inspringen") {
    const std::optional<double> x = lusrapp::ParseNumber(value);
    if (!x) return shown + " " + Quoted(value) + ": geen getal";
    // The negated range also refuses a value that is not a number. The message spells out the
    // bounds, so it has to change along with kMostInset.
    if (!(*x >= 0 && *x <= kMostInset)) return shown + " " + value + ": kies 0 tot en met 10 m";
    p.inset = *x;
    return "";
  }
  if (name == "uit") {
    if (value.empty()) return shown + ": geen naam";
    p.outName = value;
    return "";
  }
  // --soort: one kind, a list of them joined by commas, or alle.
  p.kinds.clear();
  // An empty list stands for all kinds and is expanded in RunPlan. Because the list was cleared
  // first, a later --soort replaces an earlier one.
  if (value == "alle") return "";
  std::size_t from = 0;
  // The test is <= so that an empty last name is seen too: for "acht," from becomes 5, equal to
  // the size, and the empty name is refused. For "acht,array" from goes 0, 5, 11 and the loop ends
  // after two names.
  while (from <= value.size()) {
    std::size_t comma = value.find(',', from);
    if (comma == std::string::npos) comma = value.size();
    const std::optional<Kind> k = KindNamed(std::string_view(value).substr(from, comma - from));
    if (!k) return shown + " " + Quoted(value) + ": kies omtrek, acht, array, fase, laagspill of alle";
    // Doubles are dropped and the given order is kept; it is the order in which the layouts are
    // searched and listed.
    if (std::find(p.kinds.begin(), p.kinds.end(), *k) == p.kinds.end()) p.kinds.push_back(*k);
    from = comma + 1;
  }
  return "";
}

// The hall: its walls without the closing repeat, and its seat areas.
struct ReadHall {
  // Kept next to the converted polygons because FileText copies its seat corners into the loop
  // files and RunPlan takes the height and counter-field from its log.
  lusrapp::LoopDrawing drawing;
  Hall hall;
};

// Converts the file to the polygons the search works on and throws BadInput for a hall that cannot
// be used, so that the code after it can count on walls that do not cross, enclose an area and
// come with at least one seat area.
ReadHall Read(const std::string& file) {
  ReadHall r;
  std::string error;
  if (!lusrapp::ReadDrawing(file, r.drawing, error)) throw BadInput(file + ": " + error);
  r.hall.walls = lusrapp::ToPolygon(r.drawing.loop);
  // Polygons here close from the last corner to the first by themselves, so a repeated first
  // corner would add a side of no length. The repeat is recognised by exact equality.
  if (r.hall.walls.size() > 1 && r.hall.walls.front().x == r.hall.walls.back().x &&
      r.hall.walls.front().y == r.hall.walls.back().y)
    r.hall.walls.pop_back();
  // A laid wire such as the acht touches itself along its divider, so a loop file given by mistake
  // in place of the hall is caught here, which is why the message asks about it.
  if (!lusrapp::IsSimple(r.hall.walls))
    throw BadInput(
        file +
        ": de wandlijn (de eerste veelhoek) raakt of kruist zichzelf; is dit een gelegde lus in plaats van de zaal?");
  if (!lusrapp::EnclosesSomething(r.hall.walls))
    throw BadInput(
        file + ": de wanden omsluiten niets; het eerste veelhoek van het bestand is de lijn langs de wanden");
  for (const auto& s : r.drawing.seats) r.hall.seats.push_back(lusrapp::ToPolygon(s));
  // The layouts are ranked by the share of seat points within the band; without seats there is
  // nothing to compare them on.
  if (r.hall.seats.empty())
    throw BadInput(
        file +
        ": geen stoelvakken; lusplan vergelijkt de indelingen over de stoelen: zet ze in het lusbestand");
  return r;
}

// One layout found, its files and its report.
struct Laid {
  Layout layout;
  // files and texts run parallel to layout.channels: index 0 is the first channel and index 1, for
  // the two-channel kinds, the second.
  std::vector<std::string> files;  // one per channel, as written
  std::vector<std::string> texts;  // their loop file texts
  // Kept because the DXF drawing of the chosen layout is made from these options together with the
  // report.
  lusrapp::Options options;        // those the report was made from
  lusrapp::MadeReport made;
  Score score;  // from the report's own figures
  std::vector<lusrapp::PlacedField> neighbourHigh;
  // One entry per neighbour area in the order of the options; Compare and LayoutJson index it
  // alongside the report's neighbours. Empty where no sampled point exceeds the threshold.
  std::vector<std::optional<double>> neighbourReach;  // m, the -20 dB reach into each neighbour
};

std::string FileText(const Polygon& wire, const lusrapp::LoopDrawing& hall) {
  // Writes the wire, its first corner again, the seat corners and an end row, in that order. The
  // wire may not be empty, since its first row is repeated. Coordinates are narrowed to float, the
  // type of the file's rows.
  std::vector<lusveld::Point> rows;
  for (const Point& p : wire) rows.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  rows.push_back(rows.front());
  for (const auto& seat : hall.seats)
    for (const lusveld::WireCorner& c : seat)
      rows.push_back({static_cast<float>(c.x), static_cast<float>(c.y)});
  rows.push_back({lusveld::kEndX, lusveld::kEndX});
  // The closing and end rows count towards the limit. A ladder of 10 elements has 40 corners and
  // so takes 42 rows before the seats. An empty text tells RunPlan that the layout does not fit,
  // and it then becomes a note instead of an error.
  if (rows.size() > static_cast<std::size_t>(lusveld::kLoopRows)) return "";
  return lusveld::LoopText(rows);
}

// How far into a neighbouring room the -20 dB field reaches, from the wire:
// the largest distance from the wires of a point of the room above it.
std::optional<double> ReachInto(const lusrapp::PointField& seen, const std::vector<Polygon>& wires,
                                const lusrapp::NeighbourArea& n, double threshold) {
  // Stays empty until a sample exceeds the threshold, which keeps a room the field does not enter
  // apart from one it reaches at distance 0.
  std::optional<double> far;
  constexpr int kSide = 60;
  // A grid of 61 by 61 points with the room's edges included; a room of 12 by 6 m is sampled every
  // 0.2 by 0.1 m, so the result is as fine as that.
  for (int j = 0; j <= kSide; ++j)
    for (int i = 0; i <= kSide; ++i) {
      const Point p{n.x0 + (n.x1 - n.x0) * i / kSide, n.y0 + (n.y1 - n.y0) * j / kSide};
      // Takes the farthest point above the threshold, even when weaker points lie between it and
      // the wire.
      if (seen(p) > threshold) far = std::fmax(far.value_or(0), lusrapp::DistanceToOutlines(wires, p));
    }
  return far;
}

std::string Db(std::optional<double> d) {
  if (!d) return "–";
  return lusrapp::Signed(*d, 1) + " dB";
}

// k is 0 for the -20 dB distance and 1 for the -30 dB one. The text for a missing distance leaves
// open whether it lies beyond 200 m or does not exist, since the figure does not tell the two
// apart.
std::string Reach(const lusrapp::ReportFigures& f, std::size_t k) {
  return f.overspill[k] ? Number(*f.overspill[k], 2) + " m" : "meer dan 200 m of geen";
}

// The score of a layout by its report's figures, for the choice among kinds.
Score FineScore(const Laid& l, const PlanOptions& o) {
  const lusrapp::ReportFigures& f = l.made.figures;
  Score s;
  s.valid = true;
  s.share = f.shareInBand;
  // A missing distance is scored as twice kOverspillReach, so that the choice still has a number
  // to compare.
  s.reach = f.overspill[0] ? *f.overspill[0] : 2 * lusrapp::kOverspillReach;
  // Sums the channels, so a two-channel layout is charged for both of its wires.
  for (const Polygon& w : l.layout.channels) s.wire += WireLength(w);
  s.current = f.current;
  // This function can only withdraw meets. A neighbour without a level does not count against the
  // layout, and a level equal to the limit still meets it: with a limit of -20 dB, -20.0 passes
  // and -19.9 does not.
  if (o.report.neighbourLimit)
    for (const auto& n : f.neighbours)
      if (n.dB && *n.dB > *o.report.neighbourLimit) s.meets = false;
  // The storeys have their own limit, separate from the neighbours', and a storey without a level
  // is passed over.
  if (o.floorLimit)
    for (const std::optional<double>& d : {f.aboveDb, f.belowDb})
      if (d && *d > *o.floorLimit) s.meets = false;
  return s;
}

// The comparison's rows: labels, and a layout's values in the same order.
struct Table {
  std::vector<std::string> rows;
  std::vector<std::vector<std::string>> columns;
};

Table Compare(const std::vector<Laid>& laid, const PlanOptions& o) {
  Table t;
  // The labels and the values pushed further down are matched by position alone. A row added,
  // moved or made conditional here needs the same change in the loop over the layouts, or the
  // later values land under the wrong label.
  t.rows = {"Indeling",
            "Bestanden",
            "Draad per kanaal",
            "Stroom per kanaal",
            "Stoelpunten binnen ±3 dB",
            "Slechtste punten",
            "Overspraak −20 dB",
            "Overspraak −30 dB"};
  for (const lusrapp::NeighbourArea& n : o.report.neighbours) t.rows.push_back("Buurruimte " + n.name);
  if (o.report.storeyAbove) t.rows.push_back("Verdieping erboven");
  if (o.report.storeyBelow) t.rows.push_back("Verdieping eronder");
  for (const char* r : {"R per kanaal", "L per kanaal (zoals gelegd)", "|Z| bij 1 en 5 kHz per kanaal",
                        "Wederzijdse inductie M", "Spanning per versterker (400 mA/m)",
                        "Vermogen per versterker", "Voedingspunt", "Kruisingen"})
    t.rows.push_back(r);
  for (const Laid& l : laid) {
    const lusrapp::ReportFigures& f = l.made.figures;
    std::vector<std::string> c;
    // Joins one value per channel: a single channel gives "12.0 m", two give "a 12.0 m; b 11.8 m".
    // The letters match the -a and -b of the file names.
    auto perChannel = [&](auto value) {
      std::string s;
      for (std::size_t k = 0; k < l.layout.channels.size(); ++k)
        s += std::string(k ? "; " : "") + (l.layout.channels.size() > 1 ? std::string(k ? "b " : "a ") : "") +
             value(k);
      return s;
    };
    c.push_back(l.layout.Describe());
    std::string files;
    // Just the file names are shown, without their folder, to keep the column narrow.
    for (const std::string& name : l.files)
      files += (files.empty() ? "" : ", ") + std::filesystem::path(name).filename().string();
    c.push_back(files);
    c.push_back(
        perChannel([&](std::size_t k) { return Number(WireLength(l.layout.channels[k]), 1) + " m"; }));
    // Both channels carry the same current, so the one figure is repeated for each.
    c.push_back(perChannel([&](std::size_t) { return Number(f.current, 3) + " A"; }));
    c.push_back(Number(f.shareInBand, 1) + " %");
    c.push_back(Db(f.lowestDb) + " en " + Db(f.highestDb));
    c.push_back(Reach(f, 0));
    c.push_back(Reach(f, 1));
    // One value per neighbour in the options, matching the labels added above. The report's
    // neighbours and neighbourReach have to be at least as long as that list.
    for (std::size_t k = 0; k < o.report.neighbours.size(); ++k)
      c.push_back(
          Db(f.neighbours[k].dB) + " (−20 dB reikt " +
          (l.neighbourReach[k] ? Number(*l.neighbourReach[k], 2) + " m van de draad erin)" : "er niet in)"));
    if (o.report.storeyAbove) c.push_back(Db(f.aboveDb));
    if (o.report.storeyBelow) c.push_back(Db(f.belowDb));
    c.push_back(perChannel([&](std::size_t k) { return Number(f.resistance[k].value_or(NAN), 3) + " Ω"; }));
    c.push_back(
        perChannel([&](std::size_t k) { return Number(f.exactInductance[k].value_or(NAN), 1) + " µH"; }));
    // When the report has fewer impedance entries than there are channels, the last one is used
    // for the rest. Entries 1 and 2 are those shown under the label for 1 and 5 kHz.
    c.push_back(perChannel([&](std::size_t k) {
      const auto& z = k < f.impedance.size() ? f.impedance[k] : f.impedance.back();
      return Number(z[1].value_or(NAN), 2) + " en " + Number(z[2].value_or(NAN), 2) + " Ω";
    }));
    // A mutual inductance exists just between two channels; for one channel the matrix has a
    // single row and a dash is shown.
    c.push_back(f.inductanceMatrix.size() > 1 ? Number(f.inductanceMatrix[0][1], 1) + " µH" : "–");
    c.push_back(perChannel([&](std::size_t k) {
      // The last drive serves channels that have none of their own. The list may not be empty,
      // because size() - 1 would wrap round.
      const lusrapp::Drive& d = f.drives[std::min(k, f.drives.size() - 1)];
      return Number(d.voltage1k, 1) + " V eff. bij 1 kHz, " + Number(d.voltage5k, 1) + " V bij 5 kHz";
    }));
    c.push_back(perChannel([&](std::size_t k) {
      const lusrapp::Drive& d = f.drives[std::min(k, f.drives.size() - 1)];
      return Number(d.loopPower, 1) + " W";
    }));
    c.push_back(perChannel([&](std::size_t k) {
      const Point p = l.layout.channels[k].front();
      return "x=" + Number(p.x, 2) + " m, y=" + Number(p.y, 2) + " m";
    }));
    const std::vector<Point> crossings = Crossings(l.layout);
    // The count covers all crossings, but at most six are written out. With eight the text starts
    // with "8: ", lists six points separated by semicolons and ends in "; ...".
    std::string where = std::to_string(crossings.size());
    for (std::size_t k = 0; k < crossings.size() && k < 6; ++k)
      where += (k ? "; " : ": ") + Number(crossings[k].x, 2) + ", " + Number(crossings[k].y, 2);
    if (crossings.size() > 6) where += "; ...";
    c.push_back(where);
    t.columns.push_back(c);
  }
  return t;
}

std::string WhyChosen(const Laid& c, const std::vector<Laid>& laid, const PlanOptions& o) {
  std::string why = "Gekozen: " + KindName(c.layout.kind) + ", omdat ";
  const bool anyLimit = o.report.neighbourLimit || o.floorLimit;
  // Meeting the limits is given as a reason just when a limit was set and the chosen layout keeps
  // to it.
  if (anyLimit && c.score.meets) why += "het aan elke eis voor buren en verdiepingen voldoet, ";
  why += "het " + Number(c.score.share, 1) + " % van de stoelpunten binnen ±3 dB geeft";
  std::size_t near = 0;
  // The chosen layout is told apart by its address, so c has to be a reference into laid; a copy
  // would count itself as a rival. With 92.4 % chosen, a layout at 91.5 % counts as near and one
  // at 91.3 % does not, and both have to agree on meeting the limits.
  for (const Laid& l : laid)
    if (&l != &c && std::fabs(l.score.share - c.score.share) < 1 && l.score.meets == c.score.meets) ++near;
  if (near > 0)
    why +=
        " en van de indelingen die daar binnen 1 procentpunt van liggen de kortste overspraak heeft (−20 dB op " +
        Number(c.score.reach, 2) + " m)";
  return why;
}

json LayoutJson(const Laid& l, bool chosen, const PlanOptions& o) {
  const lusrapp::ReportFigures& f = l.made.figures;
  json j;
  j["soort"] = KindName(l.layout.kind);
  j["omschrijving"] = l.layout.Describe();
  j["kanalen"] = json::array();
  for (std::size_t k = 0; k < l.layout.channels.size(); ++k) {
    // Absent figures become null instead of being left out, so that a reader of the file finds the
    // same keys for each layout.
    auto maybe = [](const std::optional<double>& v) { return v ? json(*v) : json(nullptr); };
    j["kanalen"].push_back(
        {{"bestand", std::filesystem::path(l.files[k]).filename().string()},
         {"draadlengte_m", WireLength(l.layout.channels[k])},
         {"stroom_A", f.current},
         {"weerstand_ohm", maybe(f.resistance[k])},
         {"zelfinductie_uH", maybe(f.exactInductance[k])},
         {"voedingspunt", {l.layout.channels[k].front().x, l.layout.channels[k].front().y}}});
  }
  j["wederzijds_uH"] = f.inductanceMatrix.size() > 1 ? json(f.inductanceMatrix[0][1]) : json(nullptr);
  j["aandeel_in_band_pct"] = f.shareInBand;
  j["min_dB"] = f.lowestDb ? json(*f.lowestDb) : json(nullptr);
  j["max_dB"] = f.highestDb ? json(*f.highestDb) : json(nullptr);
  j["overspraak_m"] = {{"-20", f.overspill[0] ? json(*f.overspill[0]) : json(nullptr)},
                       {"-30", f.overspill[1] ? json(*f.overspill[1]) : json(nullptr)}};
  j["buren"] = json::array();
  // Relies on neighbourReach having been filled for at least as many rooms as the report lists, in
  // the same order.
  for (std::size_t k = 0; k < f.neighbours.size(); ++k) {
    const auto& n = f.neighbours[k];
    j["buren"].push_back(
        {{"naam", n.name},
         {"max_dB", n.dB ? json(*n.dB) : json(nullptr)},
         {"x", n.x},
         {"y", n.y},
         {"overspraak_m", l.neighbourReach[k] ? json(*l.neighbourReach[k]) : json(nullptr)}});
  }
  j["boven_max_dB"] = f.aboveDb ? json(*f.aboveDb) : json(nullptr);
  j["onder_max_dB"] = f.belowDb ? json(*f.belowDb) : json(nullptr);
  // The report is rendered to JSON and parsed again to lift out its amplifier part, so these
  // fields have the same form as in the full report stored under "rapport".
  j["versterkers"] = json::parse(lusrapp::RenderJson(l.made.report, f))["versterkers"];
  j["voldoet_aan_eisen"] = l.score.meets;
  j["gekozen"] = chosen;
  (void)o;
  return j;
}

// The -o outputs: .pdf and .json only.
void CheckOutputs(const PlanOptions& o) {
  // RunPlan calls this before it reads the hall, so an unknown extension ends the run before
  // anything is searched or written. A .dxf name passes too. RunPlan later draws whatever is
  // neither .json nor .dxf as a PDF and depends on this check for that.
  for (const std::string& name : o.report.outputs) {
    const std::string ext = std::filesystem::path(name).extension().string();
    if (!con::SameIgnoringCase(ext, ".pdf") && !con::SameIgnoringCase(ext, ".dxf") &&
        !lusrapp::IsJsonName(name))
      throw BadInput(
          "-o " + name +
          ": onbekende soort uitvoer; bekend zijn .pdf (vergelijking en rapport), .json (cijfers) en .dxf "
          "(tekening van de gekozen indeling)");
  }
}

// The order matters: outputs and names are checked first, then each kind is searched, the loop
// files are written, the reports are made from those files, the choice is made on the reports'
// figures, and the comparison files come last. Failures and a requested stop leave by exception,
// so loop files that were already committed stay in place.
void RunPlan(const PlanOptions& o, std::ostream& out, const std::atomic<bool>* stop, bool stderrIsTerminal) {
  // A thread count of zero or less means one thread per available processor.
  const int threads = o.report.threads > 0 ? o.report.threads : omp_get_num_procs();
  omp_set_num_threads(threads);
  CheckOutputs(o);
  const ReadHall read = Read(o.report.loopFile);
  const std::optional<lusrapp::Point> shift = lusrapp::ReadShiftBeside(o.report.loopFile);
  const lusrapp::LoopDrawing& hallFile = read.drawing;

  // The hall's own design: its log's height and counter-field, unless given.
  Settings s;
  // The option goes first, then the height in the hall's log, then the default of 1.2 m. The
  // result is checked afterwards, whichever source it came from.
  s.height = o.report.height ? *o.report.height : hallFile.log ? hallFile.log->height : kDefaultHeight;
  if (const std::string f = lusrapp::HeightFault(s.height); !f.empty())
    throw BadInput(lusrapp::LogName(hallFile.name) + ": meethoogte " + lusrapp::PointNumber(s.height, 2) +
                   " m; " + f + "; geef --hoogte");
  // The same order of preference as the height, ending in zero. A value from the log is taken by
  // its size without its sign; one given as an option is used as it stands.
  s.counterField = o.report.counterField                        ? *o.report.counterField
                   : hallFile.log && hallFile.log->counterField ? std::fabs(*hallFile.log->counterField)
                                                                : 0.0;
  // The search may be coarser than the report but not finer than 0.2 m: a step of 0.1 is searched
  // at 0.2, a step of 0.5 at 0.5. The reports keep the step from the options.
  s.coarseStep = std::max(o.report.step, kLeastCoarseStep);
  s.neighbours = o.report.neighbours;
  s.neighbourLimit = o.report.neighbourLimit;
  s.floorLimit = o.floorLimit;
  s.storeyAbove = o.report.storeyAbove;
  s.storeyBelow = o.report.storeyBelow;
  s.threads = threads;

  // The files: NAAM-soort.lus, NAAM-soort-a.lus and -b.lus; never the hall or a working file.
  std::string base = o.outName;
  // Without --uit the names follow the hall: zalen/aula.lus gives the base zalen/aula and files
  // such as zalen/aula-acht.lus beside it.
  if (base.empty()) {
    std::filesystem::path p(o.report.loopFile);
    base = (p.parent_path() / p.stem()).string();
  }
  const std::vector<Kind> kinds =
      o.kinds.empty() ? std::vector<Kind>(std::begin(kKinds), std::end(kKinds)) : o.kinds;
  // The places no loop file may land on: the hall, the working files in the target folder and the
  // requested outputs. Comparing the results of Landing instead of the names as typed is meant to
  // catch one file written in two ways.
  std::vector<std::string> refused{con::Landing(o.report.loopFile).string()};
  for (std::string_view w : suite::kWorkingFiles)
    refused.push_back(con::Landing(std::filesystem::path(base).parent_path() / w).string());
  for (const std::string& name : o.report.outputs) refused.push_back(con::Landing(name).string());
  // Builds the name and throws when it hits a refused place. Case is ignored, so names that differ
  // just in capitals count as the same file.
  auto fileName = [&](Kind k, int channel, bool two) {
    std::string n = base + "-" + KindName(k) + (two ? (channel == 0 ? "-a" : "-b") : "") + ".lus";
    for (const std::string& r : refused)
      if (con::SameIgnoringCase(con::Landing(n).string(), r))
        throw BadInput("--uit " + base + ": " + n +
                       " is het zaalbestand, een werkbestand of een uitvoer; kies een andere naam");
    return n;
  };
  // A dry run over every name that could be needed, so that a clash is reported before the
  // searches instead of after them. The results are thrown away; the names are built again once a
  // layout is found.
  for (Kind k : kinds)
    for (int c = 0; c < (TwoChannels(k) ? 2 : 1); ++c) (void)fileName(k, c, TwoChannels(k));
  for (const std::string& name : o.report.outputs) con::RemoveStaleTemporaries(con::FolderOf(name));

  // Each kind searched on the coarse grid.
  std::vector<Laid> laid;
  std::vector<std::string> notes;
  for (Kind k : kinds) {
    // A stop is looked for between kinds here, and again before each report and before the outputs
    // are written.
    if (stop && stop->load()) throw lusrapp::Stopped();
    std::string why;
    const std::optional<Found> found = Search(k, read.hall, s, o.inset, why);
    // A kind that does not fit is no failure: the reason becomes a note and the other kinds go on.
    // The run ends just when none is left.
    if (!found) {
      notes.push_back(KindName(k) + ": niet gelegd: " + why);
      continue;
    }
    Laid l;
    l.layout = found->layout;
    for (std::size_t c = 0; c < l.layout.channels.size(); ++c) {
      l.files.push_back(fileName(k, static_cast<int>(c), TwoChannels(k)));
      l.texts.push_back(FileText(l.layout.channels[c], hallFile));
    }
    // One channel over the row limit drops the whole layout, since a two-channel kind is of no use
    // with one wire.
    if (std::any_of(l.texts.begin(), l.texts.end(), [](const std::string& t) { return t.empty(); })) {
      notes.push_back(KindName(k) + ": niet gelegd: meer dan " + std::to_string(lusveld::kLoopRows) +
                      " regels in het lusbestand");
      continue;
    }
    laid.push_back(std::move(l));
  }
  // Past this point laid holds at least one layout, which the choice further down depends on. The
  // message gives the first note as an example of why nothing fits.
  if (laid.empty())
    throw BadInput(o.report.loopFile + ": geen enkele indeling past in deze zaal (" +
                   (notes.empty() ? "" : notes.front()) + ")");

  // The loop files first, as one step: the reports read them as lusrapp would.
  // A hall made from the architect's drawing keeps its shift beside each, so
  // that every layout goes back onto the plan.
  {
    // All loop files go into one group that is committed once, and this has to come before the
    // reports, which are given file names and not the wires in memory.
    con::FileGroup group(con::FolderOf(base));
    for (const Laid& l : laid)
      for (std::size_t c = 0; c < l.files.size(); ++c) {
        group.Write(l.files[c], l.texts[c]);
        // The shift goes into a file named after the loop file with .dxf added, for example
        // aula-acht.lus.dxf, one for each channel.
        if (shift) group.Write(l.files[c] + ".dxf", lusrapp::ShiftText(*shift));
      }
    group.Commit();
  }
  for (Laid& l : laid) {
    if (stop && stop->load()) throw lusrapp::Stopped();
    // A fresh copy of the user's options for each layout, so that nothing set for one leaks into
    // the next.
    lusrapp::Options r = o.report;
    r.loopFile = l.files[0];
    r.joined.clear();
    // The second channel is joined to the first as a pair in lusrapp::Join::squares; a single wire
    // leaves the list empty.
    if (l.files.size() > 1) r.joined.push_back({lusrapp::Join::squares, l.files[1]});
    // Height and counter-field are passed on as settled above, because the new loop files need not
    // have a log to take them from.
    r.height = s.height;
    r.counterField = s.counterField;
    r.makeReport = true;
    // The requested outputs are lusplan's own and are written at the end; left in place, they
    // would be passed along with every layout's report.
    r.outputs.clear();
    r.current.reset();
    l.made = lusrapp::MakeReport(r, threads, stop, stderrIsTerminal && !o.report.quiet);
    l.options = r;
    // Replaces the coarse score of the search by one from the full report, so that the kinds are
    // compared on the same figures the user gets to see.
    l.score = FineScore(l, o);
    const std::vector<lusrapp::MapLoop> loops = MapLoops(l.layout, s.height);
    const lusrapp::PointField seen = lusrapp::SeenAt(loops, l.made.figures.current, s.counterField);
    // The factor 0.1 is -20 dB as a ratio of field strengths: 10 to the power -20/20. The order of
    // the options is kept, which neighbourReach's readers count on.
    for (const lusrapp::NeighbourArea& n : o.report.neighbours)
      l.neighbourReach.push_back(ReachInto(seen, l.layout.channels, n, lusrapp::kNominalField * 0.1));
  }

  // The choice among the kinds, by the same goal on the reports' figures.
  std::vector<Score> scores;
  for (const Laid& l : laid) scores.push_back(l.score);
  // scores runs parallel to laid, so the result indexes both. The result is used unchecked: laid
  // is not empty and FineScore marks each score valid.
  const std::size_t chosen = *Best(scores, false);
  const bool anyMeets = std::any_of(scores.begin(), scores.end(), [](const Score& x) { return x.meets; });
  // A layout is chosen even when none keeps to the limits; this note tells the user that it is the
  // nearest one.
  if ((o.report.neighbourLimit || o.floorLimit) && !anyMeets)
    notes.push_back("Geen indeling voldoet aan elke eis voor buren en verdiepingen; de beste benadering is " +
                    KindName(laid[chosen].layout.kind) + ".");
  const std::string why = WhyChosen(laid[chosen], laid, o);
  const Table table = Compare(laid, o);

  // Standard output: a row per layout, then its figures.
  out << "Zaal " << o.report.loopFile << ": " << laid.size() << " indeling(en)\n";
  out << "  soort       draad m  stroom A  in band  slechtst      -20 dB   -30 dB\n";
  for (std::size_t k = 0; k < laid.size(); ++k) {
    const lusrapp::ReportFigures& f = laid[k].made.figures;
    char line[200];
    // The buffer size bounds the line, so an overlong one would be cut off and not overrun.
    // Missing levels print as nan, and missing distances as >200.
    std::snprintf(line, sizeof line, "%s %-10s %8.1f %9.3f %6.1f %% %5.1f/%+5.1f dB %7s %8s\n",
                  k == chosen ? "*" : " ", KindName(laid[k].layout.kind).c_str(), laid[k].score.wire,
                  f.current, f.shareInBand, f.lowestDb.value_or(NAN), f.highestDb.value_or(NAN),
                  f.overspill[0] ? lusrapp::PointNumber(*f.overspill[0], 2).c_str() : ">200",
                  f.overspill[1] ? lusrapp::PointNumber(*f.overspill[1], 2).c_str() : ">200");
    out << line;
  }
  for (std::size_t k = 0; k < laid.size(); ++k) {
    out << "\n" << (k == chosen ? "* " : "  ") << KindName(laid[k].layout.kind) << "\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r)
      out << "    " << table.rows[r] << ": " << table.columns[k][r] << "\n";
  }
  out << "\n" << why << "\n";
  for (const std::string& n : notes) out << n << "\n";

  // The outputs, all or none.
  if (o.report.outputs.empty()) return;
  // Holds the contents in the order of the output names. Everything is rendered before the first
  // file is written, so a failure while rendering leaves no partial set of outputs.
  std::vector<std::string> drawn;
  for (const std::string& name : o.report.outputs) {
    if (lusrapp::IsJsonName(name)) {
      json j;
      j["zaal"] = o.report.loopFile;
      j["indelingen"] = json::array();
      for (std::size_t k = 0; k < laid.size(); ++k)
        j["indelingen"].push_back(LayoutJson(laid[k], k == chosen, o));
      j["gekozen"] = KindName(laid[chosen].layout.kind);
      j["waarom"] = why;
      j["opmerkingen"] = notes;
      // The comparison carries the full report of the chosen layout; the others appear with their
      // summary figures only.
      j["rapport"] = json::parse(lusrapp::RenderJson(laid[chosen].made.report, laid[chosen].made.figures));
      drawn.push_back(j.dump(2) + "\n");
      continue;
    }
    if (con::SameIgnoringCase(std::filesystem::path(name).extension().string(), ".dxf")) {
      const Laid& c = laid[chosen];
      // Drawn with the shift read beside the hall file, so that it lies on the architect's plan;
      // without one the shift is a default Point.
      drawn.push_back(lusrapp::DesignDxfText(c.options, c.made, shift.value_or(lusrapp::Point{}),
                                             {"Lusindeling: " + c.layout.Describe()}));
      continue;
    }
    lusrapp::PlanComparison plan;
    plan.header.title = "Vergelijking van lusindelingen";
    plan.header.loopFiles = {o.report.loopFile};
    plan.header.date = lusrapp::Today();
    plan.header.version = SUITE_VERSION;
    plan.header.project = o.report.project;
    plan.rows = table.rows;
    // Every layout becomes a column with its own report attached, not just the chosen one, which
    // is marked.
    for (std::size_t k = 0; k < laid.size(); ++k) {
      lusrapp::PlanColumn c;
      c.name = KindName(laid[k].layout.kind);
      c.chosen = k == chosen;
      c.values = table.columns[k];
      c.report = laid[k].made.report;
      plan.columns.push_back(std::move(c));
    }
    plan.why = why;
    plan.notes = notes;
    // A rendering failure is turned into BadInput so that the message names the output it belongs
    // to.
    try {
      drawn.push_back(lusrapp::RenderPlanPdf(plan));
    } catch (const lusrapp::RenderError& e) {
      throw BadInput(name + ": " + e.what());
    }
  }
  // The last moment to stop: after this the outputs are written and committed together.
  if (stop && stop->load()) throw lusrapp::Stopped();
  con::FileGroup group(con::FolderOf(o.report.outputs.front()));
  for (std::size_t k = 0; k < drawn.size(); ++k) group.Write(o.report.outputs[k], drawn[k]);
  group.Commit();
  out << "Vergelijking: ";
  for (std::size_t k = 0; k < o.report.outputs.size(); ++k) out << (k ? ", " : "") << o.report.outputs[k];
  out << "\n";
}

}  // namespace

// Lets lusrapp's parser do the reading and hook in lusplan's own options. The caller has to look
// at error first; the options mean something just when it is empty.
PlanParse ParsePlanOptions(const std::vector<std::string>& args) {
  PlanParse p;
  lusrapp::OwnOptions own;
  own.program = "lusplan";
  own.shared.assign(std::begin(kShared), std::end(kShared));
  own.names.assign(std::begin(kOwn), std::end(kOwn));
  // Holds p by reference, so own may not outlive this function. TakeOwn fills p.options while
  // ParseOptions is still running.
  own.take = [&p](std::string_view name, const std::string& shown, const std::string& value) {
    return TakeOwn(p.options, name, shown, value);
  };
  lusrapp::ParseResult r = lusrapp::ParseOptions(args, &own);
  p.error = r.error;
  // Replaces the report part alone, because assigning more would wipe what TakeOwn has already
  // stored in p.options.
  p.options.report = std::move(r.options);
  return p;
}

std::string PlanVersionText() { return std::string("lusplan (ringleiding) ") + SUITE_VERSION + "\n"; }

// Streams, stop flag and terminal state come in as arguments, so the program can be run without
// the process's own. A parse error goes to err and returns before any file is touched.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::atomic<bool>* stop, bool stderrIsTerminal) {
  const PlanParse parsed = ParsePlanOptions(args);
  if (!parsed.error.empty()) {
    err << "lusplan: " << parsed.error << "\n";
    return lusrapp::kExitBadInput;
  }
  const PlanOptions& o = parsed.options;
  auto delivered = [&](int status) {
    // Flushing here brings out a write error, such as a full disk, that the stream had buffered;
    // help text that did not arrive is then reported as a failure and not as success.
    if (out.flush()) return status;
    err << "lusplan: schrijffout op de standaarduitvoer\n";
    return lusrapp::kExitBadInput;
  };
  if (o.report.help) {
    out << PlanHelpText();
    return delivered(lusrapp::kExitOk);
  }
  if (o.report.version) {
    out << PlanVersionText();
    return delivered(lusrapp::kExitOk);
  }
  // RunPlan returns nothing and throws BadInput or Stopped when it cannot finish. Nothing in this
  // file catches those around the call, so they reach Reported, whose result is the exit status.
  return lusrapp::Reported("lusplan", out, err, [&] { RunPlan(o, out, stop, stderrIsTerminal); });
}

}  // namespace lusplan
