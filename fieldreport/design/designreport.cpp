// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the design report from the fine maps and the verdict.
#include "fieldreport/design/designreport.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "fieldreport/verdict/electrical.h"
#include "fieldreport/verdict/geometry.h"
#include "fieldreport/verdict/verdict.h"

namespace lusrapp {

namespace {

std::string Metres(double m) { return Number(m, 2) + " m"; }

const char* JoinWord(Join j) {
  switch (j) {
    case Join::plus: return "opgeteld";
    case Join::minus: return "afgetrokken";
    case Join::squares: return "kwadratisch opgeteld";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new Join lacks its word.
  return "";
}

// The seen field along the section line, linear between the two grid lines beside it.
SectionCurve Sample(const FineMap& map, const std::vector<float>& field, const SectionLine& line,
                    double height) {
  const MapGrid& g = map.grid;
  SectionCurve c;
  c.height = height;
  // across counts the grid lines parallel to the section, along the points on each of them. A
  // section along x therefore chooses between rows by y, and one along y between columns by x.
  const std::size_t across = line.alongX ? g.ny : g.nx;
  const std::size_t along = line.alongX ? g.nx : g.ny;
  const double origin = line.alongX ? g.y0 : g.x0;
  // The line's place counted in grid steps from the first grid line. With y0 = -3, step 0.5 and
  // the line at y = 1.2, u is 8.4, so the curve takes 0.6 of row 8 and 0.4 of row 9.
  double u = (line.at - origin) / g.step;
  // PlaceSection accepts a line up to half a step beyond the outer points. There the outermost
  // grid line is used as it is, rather than a field extrapolated past the map.
  u = std::clamp(u, 0.0, static_cast<double>(across - 1));
  // Stopping at the last line but one keeps k1 on the grid: on the very last line w becomes 1 and
  // k1 alone counts. A map of one grid line has k0 = k1 = 0 and weight 0.
  const std::size_t k0 = std::min(static_cast<std::size_t>(u), across > 1 ? across - 2 : 0);
  const std::size_t k1 = std::min(k0 + 1, across - 1);
  const double w = k1 == k0 ? 0 : u - static_cast<double>(k0);
  for (std::size_t a = 0; a < along; ++a) {
    // The field is stored row by row with x running fastest, so a step in y is nx values.
    auto at = [&](std::size_t k) { return line.alongX ? field[k * g.nx + a] : field[a * g.nx + k]; };
    c.position.push_back(line.alongX ? g.X(a) : g.Y(a));
    c.field.push_back(static_cast<float>((1 - w) * at(k0) + w * at(k1)));
  }
  return c;
}

// Paired by index with kImpedanceFrequencies and with Electrical's impedance, so the order must
// stay the same in all three and neither may grow without a name here.
const char* const kFrequencyNames[] = {"100 Hz", "1 kHz", "5 kHz"};

std::string ImpedanceText(const Electrical& e) {
  std::string s;
  for (std::size_t k = 0; k < e.impedance.size(); ++k)
    s += std::string(k ? "; " : "") + kFrequencyNames[k] + ": " + Number(e.impedance[k].ohm, 3) + " Ω";
  return s;
}

// Takes the magnitude of the drive's complex impedance at each frequency, where the overload above
// prints values already worked out. MakeDesignReport calls it only for a drive without a problem.
std::string ImpedanceText(const Drive& d) {
  std::string s;
  for (std::size_t k = 0; k < kImpedanceFrequencies.size(); ++k)
    s += std::string(k ? "; " : "") + kFrequencyNames[k] + ": " +
         Number(std::abs(d.Impedance(kImpedanceFrequencies[k])), 3) + " Ω";
  return s;
}

}  // namespace

GridPlace Place(const MapGrid& g) { return {g.x0, g.y0, g.step, g.nx, g.ny}; }

std::vector<std::uint8_t> SeatMaskOf(const LoopDrawing& first, const MapGrid& grid) {
  std::vector<Polygon> areas;
  for (const auto& s : first.seats) areas.push_back(ToPolygon(s));
  return areas.empty() ? std::vector<std::uint8_t>() : InsideMask(Place(grid), areas);
}

// A positive SignedArea means counter-clockwise; an area of exactly zero has no direction and is
// not named. The seat areas are numbered from 1 in the order of the file.
std::string CounterClockwiseSeats(const LoopDrawing& first) {
  std::vector<std::string> numbers;
  for (std::size_t k = 0; k < first.seats.size(); ++k)
    if (SignedArea(ToPolygon(first.seats[k])) > 0) numbers.push_back(std::to_string(k + 1));
  if (numbers.empty()) return "";
  std::string list = numbers.front();
  // The last number is joined with "en", those before it with commas: areas 1, 3 and 4 give "1, 3
  // en 4".
  for (std::size_t k = 1; k < numbers.size(); ++k)
    list += (k + 1 == numbers.size() ? " en " : ", ") + numbers[k];
  return (numbers.size() == 1 ? "stoelvak " + list + " loopt" : "stoelvakken " + list + " lopen") +
         " tegen de klok in; geteld naar waar de punten liggen (LUSVELD telt de punten erbuiten)";
}

Polygon ToPolygon(const std::vector<lusveld::WireCorner>& corners) {
  Polygon p;
  for (const lusveld::WireCorner& c : corners) p.push_back({c.x, c.y});
  return p;
}

lusrapp::Box SeatBox(const LoopDrawing& first) {
  std::vector<Polygon> polygons;
  for (const auto& s : first.seats) polygons.push_back(ToPolygon(s));
  // Without seat areas the loop's outline steps in, so BoundingBox is given at least one polygon.
  if (polygons.empty()) polygons.push_back(ToPolygon(first.loop));
  return BoundingBox(polygons);
}

SectionLine PlaceSection(const std::optional<SectionLine>& asked, const lusrapp::Box& seatBox,
                         const MapGrid& grid) {
  SectionLine line;
  if (asked) {
    line = *asked;
  } else {
    // A square box counts as lying along x. A seat box 12 m wide with y from 1 to 9 gives a
    // section along x at y = 5.
    line.alongX = seatBox.Width() >= seatBox.Height();
    line.at = line.alongX ? (seatBox.yMin + seatBox.yMax) / 2 : (seatBox.xMin + seatBox.xMax) / 2;
    line.text = std::string(line.alongX ? "y=" : "x=") + Number(line.at, 2);
  }
  // The map covers its cells, half a step beyond the outer points.
  const double low = (line.alongX ? grid.y0 : grid.x0) - grid.step / 2;
  // Grid points from -3 to 13 at a step of 0.5 allow a line from -3.25 to 13.25. The default line
  // is held to the same bounds as one asked for.
  const double high = (line.alongX ? grid.Y(grid.ny - 1) : grid.X(grid.nx - 1)) + grid.step / 2;
  if (line.at < low || line.at > high)
    throw BadInput("--doorsnede " + line.text + ": de lijn ligt buiten de kaart (" +
                   (line.alongX ? "y" : "x") + " van " + Number(low, 2) + " tot " + Number(high, 2) + " m)");
  return line;
}

std::vector<float> SeenFields(const FineMap& map, double current, double counterField, bool seats) {
  if (!seats) {
    // Works on a copy, so the map keeps its field per ampere and can be scaled again for another
    // current.
    std::vector<float> out = map.perAmpere;
    ToSeenFields(out, current, counterField);
    return out;
  }
  std::vector<float> out(map.perAmpere.size());
  for (std::size_t p = 0; p < out.size(); ++p)
    out[p] = static_cast<float>(SeatField(map.perAmpere[p], current, counterField));
  return out;
}

// To be run once on a field: a second pass would apply the current again. A map changed this way
// has to reach MakeDesignReport with its field in seenListening or seenStanding, which stops it
// from being scaled there, and its seat fields must be taken beforehand.
void ToSeenFields(std::vector<float>& perAmpere, double current, double counterField) {
  for (float& f : perAmpere) f = static_cast<float>(SeenField(f, current, counterField));
}

PointField SeenAt(const std::vector<MapLoop>& loops, double current, double counterField) {
  // The loops are captured by value, so the returned function may outlive its argument.
  // MakeDesignReport depends on that when it passes the temporary result of FloorLoops.
  return [loops, current, counterField](Point p) {
    return SeenField(FieldPerAmpereAt(loops, p.x, p.y), current, counterField);
  };
}

// Changes only the heights, in a copy. With a storey of 3 m and a loop height of 1.2 m, the
// distance becomes 4.2 m for the floor above and 1.8 m for the one below; a loop height of 3.5 m
// would give -0.5 m below and is refused.
std::vector<MapLoop> FloorLoops(const std::vector<MapLoop>& loops, double storey, bool above) {
  std::vector<MapLoop> l = loops;
  for (MapLoop& m : l) {
    const double h = above ? storey + m.height : storey - m.height;
    // Put as a negated comparison so that a NaN is refused along with zero and negative distances.
    if (!(h > 0))
      throw BadInput(std::string(above ? "--boven " : "--onder ") + Number(storey, 2) +
                     ": de luisterhoogte van die verdieping ligt niet onder de lus");
    m.height = h;
  }
  return l;
}

// Uses the local time zone, so the date is the one on the user's calendar. Ten characters and the
// closing zero fit the buffer.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d-%m-%Y", &t);
  return buf;
}

namespace {

// Appends to the vectors in f, so f has to come in fresh: a struct used before would keep its old
// entries in front. The entries per loop and per amplifier follow the order of electrical and
// drives.
void Figures(ReportFigures& f, double current, const std::vector<Electrical>& electrical,
             const std::vector<Drive>& drives, const Verdict& v, const std::vector<Neighbour>& neighbours) {
  f.current = current;
  for (const Electrical& e : electrical) {
    // A resistance of zero or less stands for one that was not computed.
    f.resistance.push_back(e.resistance > 0 ? std::optional<double>(e.resistance) : std::nullopt);
    f.suiteInductance.push_back(e.valid ? std::optional<double>(e.inductance) : std::nullopt);
    f.exactInductance.push_back(e.exactInductance);
  }
  f.drives = drives;
  for (const Drive& d : drives) {
    std::array<std::optional<double>, 3> z;
    // A drive with a problem still gets its entry, with three empty values, so that impedance and
    // drives keep the same index.
    if (d.problem.empty())
      for (std::size_t k = 0; k < z.size(); ++k) z[k] = std::abs(d.Impedance(kImpedanceFrequencies[k]));
    f.impedance.push_back(z);
  }
  for (std::size_t k = 0; k < v.overspill.size(); ++k) {
    const Overspill& s = v.overspill[k];
    // An empty distance can mean two things here: none was found, or the result was marked as
    // beyond.
    if (s.found && !s.beyond) f.overspill[k] = s.distance;
  }
  auto dB = [](const PlacedField& p) { return p.found ? std::optional<double>(p.dB) : std::nullopt; };
  for (std::size_t k = 0; k < v.neighbours.size(); ++k) {
    // Names are taken by index, so the verdict's neighbours must come in the order in which they
    // were given to Judge. The position is filled in even where no level was found.
    const PlacedField& p = v.neighbours[k];
    f.neighbours.push_back({neighbours[k].name, dB(p), p.where.x, p.where.y});
  }
  if (v.above) f.aboveDb = dB(*v.above);
  if (v.below) f.belowDb = dB(*v.below);
  // Relies on good being a part of points; both counts concern the listening height only.
  f.pointsOutsideBand = v.listening.points - v.listening.good;
  f.pointsJudged = v.listening.points;
  f.shareInBand = ShownShare(v.listening.good, v.listening.points);
  if (v.listening.lowest.found) f.lowestDb = v.listening.lowest.dB;
  if (v.listening.highest.found) f.highestDb = v.listening.highest.dB;
  f.wholeLoop = v.listening.wholeLoop;
}

}  // namespace

// Works in a fixed order: seen fields, electrical figures per loop, amplifiers, verdict, then the
// rows, numbers and pictures that draw on them. options, first and listening must be set, heights
// needs one entry per loop, and joined must run parallel to options->joined. The pointers are only
// read, so the caller keeps what they point to alive during the call.
Report MakeDesignReport(const DesignInput& in, ReportFigures* figures) {
  const Options& o = *in.options;
  const LoopDrawing& first = *in.first;
  Report r;

  // Header.
  r.header.loopFiles.push_back(first.name);
  for (std::size_t k = 0; k < in.joined.size(); ++k) {
    r.header.loopFiles.push_back(in.joined[k]->name);
    r.header.combination +=
        std::string(k ? ", " : "") + in.joined[k]->name + " " + JoinWord(o.joined[k].join);
  }
  if (!r.header.combination.empty()) r.header.combination = "bij " + first.name + ": " + r.header.combination;
  r.header.date = in.date;
  r.header.version = in.version;
  r.header.project = o.project;

  // The outlines.
  std::vector<const LoopDrawing*> all{&first};
  // all and r.loops share one index: 0 is the first drawing and join k stands at k + 1. Hence the
  // k - 1 wherever a loop's own join is looked up further on.
  all.insert(all.end(), in.joined.begin(), in.joined.end());
  for (const LoopDrawing* d : all) r.loops.push_back(ToPolygon(d->loop));
  for (const auto& s : first.seats) r.seats.push_back(ToPolygon(s));

  // The fields an aid sees, and the verdict on them.
  std::vector<float> made;
  // The reference binds either to the caller's field or to made, which is filled only when needed.
  // A large field is thus not copied, and made must live as long as listening is used.
  const std::vector<float>& listening =
      in.seenListening ? *in.seenListening : (made = SeenFields(*in.listening, in.current, in.counterField));
  std::vector<float> madeStanding;
  // Without a standing map this refers to the empty vector, which is then not used for the verdict
  // or a picture.
  const std::vector<float>& standing =
      !in.standing      ? madeStanding
      : in.seenStanding ? *in.seenStanding
                        : (madeStanding = SeenFields(*in.standing, in.current, in.counterField));
  // A finished map's seat flags are 1 or 0 (the on-wire mark is cleared by then).
  const std::span<const std::uint8_t> seats = first.seatsPresent
                                                  ? std::span<const std::uint8_t>(in.listening->seat)
                                                  : std::span<const std::uint8_t>();
  // The seat statistics count by LUSVELD's rule, which differs from the
  // field an aid sees only where the counter-field exceeds the loop's; made
  // beforehand where the maps hold seen fields already.
  const bool ownSeatField = first.seatsPresent && in.counterField != 0;
  std::vector<float> listeningSeats, standingSeats;
  // When this is skipped both vectors stay empty, and Judge gets empty seat fields beside the
  // ordinary ones.
  if (ownSeatField) {
    listeningSeats =
        in.seatListening ? *in.seatListening : SeenFields(*in.listening, in.current, in.counterField, true);
    if (in.standing)
      standingSeats =
          in.seatStanding ? *in.seatStanding : SeenFields(*in.standing, in.current, in.counterField, true);
  }

  const DriveSetup defaults;
  // Bound to a named default, since the reference is used down to the end of the function.
  const DriveSetup& drive = in.drive ? *in.drive : defaults;
  std::vector<Electrical> electrical;
  std::vector<OutlineFigures> outlines;
  for (std::size_t k = 0; k < r.loops.size(); ++k) {
    outlines.push_back(DescribeOutline(r.loops[k]));
    ElectricalInput e;
    e.perimeter = outlines.back().perimeter;
    e.area = outlines.back().area;
    e.crossSection = drive.wire;
    e.windings = drive.windings;
    electrical.push_back(LoopElectrical(e, r.loops[k]));
  }
  // The amplifiers: the loops as laid, each join's sign and channel.
  DriveInput di;
  // Computed from the outlines as drawn, with no regard to joins. The signs travel separately in
  // di.loops and are worked into a copy of the matrix further down.
  di.inductance = LoopInductanceMatrix(r.loops, drive.wire, drive.windings);
  int channel = 0;
  for (std::size_t k = 0; k < r.loops.size(); ++k) {
    const Join join = k == 0 ? Join::plus : o.joined[k - 1].join;
    // A join by squares opens a new channel and the loops after it stay on that channel. Joins of
    // plus, squares and minus give the four loops channels 0, 0, 1, 1 and signs 1, 1, 1, -1.
    if (join == Join::squares) ++channel;
    // The rule's inductance is handed over only where the rule applied; the matrix covers the loop
    // either way.
    di.loops.push_back({outlines[k].perimeter,
                        electrical[k].valid ? std::optional<double>(electrical[k].inductance) : std::nullopt,
                        join == Join::minus ? -1.0 : 1.0, channel});
  }
  di.crossSection = drive.wire;
  di.windings = drive.windings;
  di.current = in.current;
  di.connection = drive.connection;
  di.amplifier = drive.amplifier;
  di.metalLoss = o.metalLoss;
  const std::vector<Drive> drives = Drives(di);

  VerdictInput vi;
  vi.listening = {Place(in.listening->grid), listening, seats};
  vi.listeningSeatField = listeningSeats;
  // With several loops at different heights, the first loop's height stands for the listening
  // plane in the verdict, the picture and the section.
  vi.listeningHeight = in.heights.front();
  if (in.standing) {
    vi.standing = FieldMap{Place(in.standing->grid), standing, seats};
    vi.standingSeatField = standingSeats;
    vi.standingHeight = o.standing;
    vi.standingJudged = o.standingJudged;
  }
  vi.loops = r.loops;
  vi.drives = drives;
  vi.amplifier = drive.amplifier;
  vi.metalLoss = o.metalLoss;
  vi.current = in.current;
  vi.counterField = in.counterField;
  // Overspill, neighbours and floors from the wires, so no margin limits them.
  for (const NeighbourArea& n : o.neighbours) r.neighbours.push_back({{n.x0, n.y0, n.x1, n.y1}, n.name});
  // Loops and seat areas together, so a seat area reaching outside the loops widens the footprint.
  std::vector<Polygon> hall = r.loops;
  hall.insert(hall.end(), r.seats.begin(), r.seats.end());
  // Without the wires there is no field outside the map to ask for, so neighbours and floors are
  // not put to Judge; the rest of the verdict goes on.
  if (in.loops) {
    const std::vector<MapLoop>& loops = *in.loops;
    vi.seen = SeenAt(loops, in.current, in.counterField);
    vi.neighbours = r.neighbours;
    vi.neighbourLimit = o.neighbourLimit;
    vi.footprint = BoundingBox(hall);
    if (o.storeyAbove) {
      vi.seenAbove = SeenAt(FloorLoops(loops, *o.storeyAbove, true), in.current, in.counterField);
      vi.storeyAbove = *o.storeyAbove;
    }
    if (o.storeyBelow) {
      vi.seenBelow = SeenAt(FloorLoops(loops, *o.storeyBelow, false), in.current, in.counterField);
      vi.storeyBelow = *o.storeyBelow;
    }
  }
  // The whole result is kept, not just its rows, because the numbers and the marks in the pictures
  // are taken from it too. That keeps them in step with the printed verdict.
  const Verdict v = Judge(vi);
  r.verdict = v.rows;

  // The design in numbers.
  auto row = [&](std::string label, std::string value) {
    r.numbers.push_back({std::move(label), std::move(value)});
  };
  // Loop names are added to the labels only where there is more than one loop to tell apart.
  const bool several = r.loops.size() > 1;
  for (std::size_t k = 0; k < r.loops.size(); ++k) {
    const std::string who = several ? " (" + all[k]->name + ")" : "";
    const OutlineFigures& f = outlines[k];
    row("Lus" + who + ": afmetingen (omhullende)",
        Number(f.box.Width(), 2) + " × " + Number(f.box.Height(), 2) + " m (x " + Number(f.box.xMin, 2) +
            "–" + Number(f.box.xMax, 2) + " m, y " + Number(f.box.yMin, 2) + "–" + Number(f.box.yMax, 2) +
            " m)");
    // An outline that touches itself encloses no single plain surface, so it gets words in place
    // of an area.
    row("Lus" + who + ": omtrek en hoekpunten",
        Number(f.perimeter, 2) + " m, " + std::to_string(f.corners) + " hoekpunten, " +
            (IsSimple(r.loops[k]) ? "oppervlak " + Number(f.area, 1) + " m²"
                                  : "draad die zichzelf raakt (acht of array)"));
  }
  const SeatFigures sf = DescribeSeats(r.seats);
  row("Stoelvakken", sf.count == 0 ? "geen: het hele lusoppervlak is beoordeeld"
                                   : std::to_string(sf.count) + (sf.count == 1 ? " vak" : " vakken") +
                                         ", samen " + Number(sf.area, 1) + " m²");
  if (const std::string ccw = CounterClockwiseSeats(first); !ccw.empty()) row("Stoelvakken: richting", ccw);
  std::string heights;
  for (std::size_t k = 0; k < in.heights.size(); ++k)
    heights += (k ? ", " : "") + Metres(in.heights[k]) + (several ? " (" + all[k]->name + ")" : "");
  row("Luisterhoogte; stahoogte", heights + "; " +
                                      (in.standing ? Metres(o.standing) + (several ? " (alle lussen)" : "") +
                                                         (o.standingJudged ? "" : ", ter informatie")
                                                   : "niet beoordeeld (--staand 0)"));
  const MapGrid& g = in.listening->grid;
  row("Rekenraster", "stap " + Number(g.step, 3) + " m, marge " + Number(in.margin, 2) + " m, " +
                         std::to_string(g.nx) + " × " + std::to_string(g.ny) + " punten");
  row("Stroom", Number(in.current, 3) + " A (" + in.currentSource + ")" +
                    (several ? "; alle lussen dezelfde stroom" : ""));
  row("Tegenveld", in.counterField != 0 ? Number(in.counterField, 2) + " mA/m per A" : "geen");
  row("Draad", Number(drive.wire, 2) + " mm², " + std::to_string(drive.windings) +
                   (drive.windings == 1 ? " winding" : " windingen in serie"));
  for (std::size_t k = 0; k < electrical.size(); ++k) {
    const Electrical& e = electrical[k];
    const std::string who = several ? " (" + all[k]->name + ")" : "";
    row("Weerstand R" + who, Number(e.resistance, 3) + " Ω (" + Number(outlines[k].perimeter, 2) +
                                 " m draad" + (drive.windings > 1 ? " per winding" : "") + ")");
    // Stands apart from the rule's validity: a loop the rule cannot handle still shows its
    // inductance as laid, without the comparison in brackets.
    if (e.exactInductance)
      row("Zelfinductie L van de lus zoals gelegd" + who,
          Number(*e.exactInductance, 1) + " µH" +
              (e.valid ? " (regel van MEERWDG: " + Number(e.inductance, 1) + " µH)" : ""));
    if (!e.valid) {
      row("Regel van MEERWDG" + who, "niet berekend: " + e.problem);
      // Leaves out only the rule's own row; resistance and inductance have been written by now.
      continue;
    }
    row("Regel van MEERWDG" + who,
        "gelijkwaardige rechthoek " + Number(e.width, 2) + " × " + Number(e.length, 2) + " m" +
            (e.square ? " (vierkant van gelijke omtrek)" : "") + "; |Z| " + ImpedanceText(e));
  }

  // The amplifiers as built, judged with the inductance as laid.
  const AmplifierAsBuilt& amp = drive.amplifier;
  std::string kind = amp.current ? "stroomversterker" : "spanningsversterker";
  if (amp.seriesResistance > 0) kind += " met " + Number(amp.seriesResistance, 2) + " Ω in serie";
  // Either limit may be missing, and "en" appears only between two. Limits of 20 V and 5 A add ";
  // hoogstens 20,0 V eff. en 5,00 A eff.".
  if (amp.maxVoltage || amp.maxCurrent) {
    kind += "; hoogstens";
    if (amp.maxVoltage) kind += " " + Number(*amp.maxVoltage, 1) + " V eff.";
    if (amp.maxVoltage && amp.maxCurrent) kind += " en";
    if (amp.maxCurrent) kind += " " + Number(*amp.maxCurrent, 2) + " A eff.";
  }
  row("Versterker", kind);
  if (!drive.designNote.empty()) row("Ontwerp van VERSTK", drive.designNote);
  if (several)
    row("Aansluiting",
        drive.connection == Connection::series
            ? "alle lussen in serie op één versterker"
            : "elke lus een eigen versterker" +
                  std::string(channel > 0 ? "; de lussen na --kwadratisch 90° voor op de eerste" : ""));
  // Runs over amplifiers, not loops: loops in series can share one. The loop's name is therefore
  // looked up through d.loops, and only when each loop has its own amplifier.
  for (std::size_t k = 0; k < drives.size(); ++k) {
    const Drive& d = drives[k];
    std::string who = drives.size() > 1 ? " " + std::to_string(k + 1) : "";
    if (drives.size() > 1 && drive.connection == Connection::separate)
      who += " (" + all[d.loops.front()]->name + ")";
    if (!d.problem.empty()) {
      row("Versterker" + who, "niet berekend: " + d.problem);
      // The figures of a drive with a problem are not to be printed, so its one row gives the
      // reason instead.
      continue;
    }
    std::string load = "R " + Number(d.resistance, 3) + " Ω";
    if (d.seriesResistance > 0) load += " + " + Number(d.seriesResistance, 2) + " Ω";
    // Compares the text as it would be printed, so a value such as 0.04, which rounds to "0,0",
    // adds no empty term. The sign is written apart from the magnitude to keep a space between
    // them.
    if (Number(std::fabs(d.quadrature), 1) != "0,0")
      load += " " + std::string(d.quadrature < 0 ? "− " : "+ ") + "ω × " +
              Number(std::fabs(d.quadrature), 1) + " µH";
    load += ", L " + Number(d.inductance, 1) + " µH";
    std::vector<std::string> beside;
    if (d.suiteInductance) beside.push_back("regel van MEERWDG " + Number(*d.suiteInductance, 1) + " µH");
    // The VERSTK design describes a single amplifier, so its inductance is set beside the load
    // only when there is exactly one.
    if (drive.design && drives.size() == 1)
      beside.push_back("VERSTK " + Number(drive.design->inductance, 1) + " µH");
    // The first item opens the bracket and later ones follow a semicolon; with nothing to compare,
    // no bracket is opened or closed.
    for (std::size_t b = 0; b < beside.size(); ++b) load += (b ? "; " : " (") + beside[b];
    if (!beside.empty()) load += ")";
    row("Versterker" + who + ": belasting", load);
    row("Versterker" + who + ": impedantie |Z|", ImpedanceText(d));
    row("Versterker" + who + ": voor 400 mA/m bij 1 kHz", Rms(d.current400, 2, "A") +
                                                              (drive.windings > 1 ? " per winding" : "") +
                                                              " bij " + Rms(d.voltage1k, 1, "V"));
    row("Versterker" + who + ": bij 5 kHz",
        Number(d.current5k, 2) + " A eff. (0,707 × de ontwerpstroom) bij " + Rms(d.voltage5k, 1, "V"));
    // The apparent power is the product of the current and voltage at 1 kHz: 4 A at 10 V gives 40
    // VA.
    row("Versterker" + who + ": vermogen bij 400 mA/m",
        Number(d.loopPower, 1) + " W in de lus" +
            (d.seriesResistance > 0 ? ", " + Number(d.resistorPower, 1) + " W in de serieweerstand" : "") +
            "; schijnbaar " + Number(d.current400 * d.voltage1k, 1) + " VA");
  }

  if (several) {
    // A loop whose field is subtracted carries its current against its corners.
    auto sign = [&](std::size_t k) { return k > 0 && o.joined[k - 1].join == Join::minus ? -1.0 : 1.0; };
    // A copy, so that di.inductance remains the matrix as drawn.
    std::vector<std::vector<double>> m = di.inductance;
    // Reversing one loop of a pair turns the sign of their mutual inductance, reversing both
    // leaves it. A value of 20 µH between the first loop and a subtracted one becomes -20, between
    // two subtracted loops it stays 20. The diagonal is left alone, as self-inductance does not
    // depend on direction.
    for (std::size_t i = 0; i < m.size(); ++i)
      for (std::size_t j = 0; j < m.size(); ++j)
        if (i != j) m[i][j] *= sign(i) * sign(j);
    // Only the half above the diagonal is printed, as M is the same both ways: three loops give
    // the pairs 1-2, 1-3 and 2-3.
    for (std::size_t i = 0; i < m.size(); ++i)
      for (std::size_t j = i + 1; j < m.size(); ++j)
        row("Wederzijdse inductie M (" + all[i]->name + ", " + all[j]->name + ")",
            Number(m[i][j], 1) + " µH");
    if (figures) figures->inductanceMatrix = m;
  } else if (figures && electrical.front().exactInductance) {
    // One loop has no pairs, so the matrix is just its self-inductance; if that was not computed,
    // the matrix is left as it came in.
    figures->inductanceMatrix = {{*electrical.front().exactInductance}};
  }
  if (figures) {
    Figures(*figures, in.current, electrical, drives, v, r.neighbours);
    figures->currentAmplifier = amp.current;
  }

  // The pictures, the worst points marked.
  auto picture = [&](const FineMap& map, const std::vector<float>& field, double height, const char* which,
                     const HeightFigures& h) {
    FieldPicture p;
    SetPictureField(p, field.data(), map.grid.nx, map.grid.ny, map.grid.x0, map.grid.y0, map.grid.step);
    p.height = height;
    p.caption = std::string(which) + " " + Number(height, 2) + " m";
    // The marks come from the same figures as the verdict, so they show the worst judged points,
    // which need not be the extremes of the whole map. A side without a find gets no mark.
    if (h.lowest.found)
      p.marks.push_back({"min " + Signed(h.lowest.dB, 1) + " dB", h.lowest.where.x, h.lowest.where.y});
    if (h.highest.found)
      p.marks.push_back({"max " + Signed(h.highest.dB, 1) + " dB", h.highest.where.x, h.highest.where.y});
    return p;
  };
  r.maps.push_back(picture(*in.listening, listening, in.heights.front(), "luisterhoogte", v.listening));
  // Dereferencing v.standing counts on Judge filling it whenever vi.standing was set, which
  // happens under this same condition.
  if (in.standing) r.maps.push_back(picture(*in.standing, standing, o.standing, "stahoogte", *v.standing));
  r.nominal = kNominalField;

  CrossSection s;
  s.along = in.section.alongX ? CrossSection::Along::X : CrossSection::Along::Y;
  s.at = in.section.at;
  // Sampled from the seen field, not from the map's field per ampere, so curve and picture show
  // the same values. in.section should come from PlaceSection: Sample would quietly pull a line
  // far off the map to its edge.
  s.curves.push_back(Sample(*in.listening, listening, in.section, in.heights.front()));
  if (in.standing) s.curves.push_back(Sample(*in.standing, standing, in.section, o.standing));
  r.section = s;
  return r;
}

}  // namespace lusrapp
