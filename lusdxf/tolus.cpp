// SPDX-License-Identifier: GPL-3.0-or-later
// lusdxf naar-lus: the drawing read, its closed shapes found per layer, the
// hall and the seats chosen, turned clockwise, shifted near the origin and
// checked as LUSVELD will read them, then written with the shift beside.
#include "lusdxf/tolus.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>

#include "console/files/textfile.h"
#include "fieldengine/loopfile.h"
#include "fieldengine/state.h"
#include "fieldreport/design/command.h"
#include "fieldreport/design/error.h"
#include "fieldreport/dxf/dxfout.h"
#include "lusdxf/program.h"

namespace lusdxf {
namespace {

using lusrapp::BadInput;
using Rows = std::vector<lusveld::Point>;

constexpr double kPi = std::numbers::pi;

double Distance(Xy a, Xy b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The corners strictly between the ends of an arc of radius r about c, from
// angle phi over sweep (radians, positive counter-clockwise), so that no
// piece lies farther than kMostChordError from the arc.
void AddArcInterior(Ring& ring, Xy c, double r, double phi, double sweep) {
  if (!(r > 0) || sweep == 0) return;
  const double halfPiece = kMostChordError >= r ? kPi / 2 : std::acos(1 - kMostChordError / r);
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * halfPiece) - 1e-12)));
  for (int k = 1; k < n; ++k) {
    const double a = phi + sweep * k / n;
    ring.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
}

// The corners strictly between a and b on the side of bulge b (its arc
// turns through 4 atan(bulge), counter-clockwise when positive).
void AddBulgeInterior(Ring& ring, Xy a, Xy b, double bulge) {
  const double chord = Distance(a, b);
  if (bulge == 0 || chord == 0) return;
  const double sweep = 4 * std::atan(bulge);
  const double r = chord / (2 * std::sin(std::fabs(sweep) / 2));
  const Xy mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const Xy left{-(b.y - a.y) / chord, (b.x - a.x) / chord};
  const double h = r * std::cos(std::fabs(sweep) / 2) * (bulge > 0 ? 1 : -1);
  const Xy c{mid.x + left.x * h, mid.y + left.y * h};
  AddArcInterior(ring, c, r, std::atan2(a.y - c.y, a.x - c.x), sweep);
}

// A polyline's corners with its bulges made straight; closed: the side from
// the last corner back to the first too (the first is not repeated).
Ring Straightened(const std::vector<DxfCorner>& corners, double scale, bool closed) {
  Ring ring;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const Xy a{corners[k].x * scale, corners[k].y * scale};
    ring.push_back(a);
    if (k + 1 < corners.size() || closed) {
      const DxfCorner& n = corners[(k + 1) % corners.size()];
      AddBulgeInterior(ring, a, {n.x * scale, n.y * scale}, corners[k].bulge);
    }
  }
  return ring;
}

// Without corners that repeat the one before (a polyline drawn twice over a
// point); the first corner is not repeated at the end.
Ring WithoutRepeats(Ring r) {
  Ring out;
  for (const Xy& p : r)
    if (out.empty() || Distance(out.back(), p) > 1e-9) out.push_back(p);
  while (out.size() > 1 && Distance(out.back(), out.front()) <= 1e-9) out.pop_back();
  return out;
}

// Pieces of lines, arcs and open polylines joined end to end where they
// meet within kJoinDistance; a chain that comes back to its start is a shape.
void AddChains(std::vector<Ring>& shapes, std::vector<Ring> pieces) {
  std::vector<bool> used(pieces.size(), false);
  for (std::size_t s = 0; s < pieces.size(); ++s) {
    if (used[s]) continue;
    used[s] = true;
    Ring chain = pieces[s];
    bool closed = false;
    for (;;) {
      if (chain.size() > 2 && Distance(chain.back(), chain.front()) <= kJoinDistance) {
        closed = true;
        break;
      }
      std::size_t next = pieces.size();
      bool reversed = false;
      for (std::size_t k = 0; k < pieces.size() && next == pieces.size(); ++k) {
        if (used[k]) continue;
        if (Distance(pieces[k].front(), chain.back()) <= kJoinDistance)
          next = k;
        else if (Distance(pieces[k].back(), chain.back()) <= kJoinDistance)
          next = k, reversed = true;
      }
      if (next == pieces.size()) break;
      used[next] = true;
      Ring p = pieces[next];
      if (reversed) std::reverse(p.begin(), p.end());
      chain.insert(chain.end(), p.begin() + 1, p.end());
    }
    if (closed) {
      chain.pop_back();  // the end on the start
      shapes.push_back(chain);
    }
  }
}

double SignedArea(const Ring& r) {
  double a = 0;
  for (std::size_t k = 0; k < r.size(); ++k) {
    const Xy& p = r[k];
    const Xy& q = r[(k + 1) % r.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

bool PointInside(const Ring& r, Xy p) {
  bool in = false;
  for (std::size_t k = 0, j = r.size() - 1; k < r.size(); j = k++)
    if ((r[k].y > p.y) != (r[j].y > p.y) &&
        p.x < (r[j].x - r[k].x) * (p.y - r[k].y) / (r[j].y - r[k].y) + r[k].x)
      in = !in;
  return in;
}

bool Inside(const Ring& inner, const Ring& outer) {
  return std::all_of(inner.begin(), inner.end(), [&](const Xy& p) { return PointInside(outer, p); });
}

double Cross(Xy o, Xy a, Xy b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool OnSegment(Xy a, Xy b, Xy p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(Xy a, Xy b, Xy c, Xy d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
         (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

// Whether two sides that are not neighbours meet, or a side folds back onto
// the one before: the shape crosses or touches itself.
bool CrossesItself(const Ring& r) {
  const std::size_t n = r.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Xy a = r[i], b = r[(i + 1) % n], c = r[(i + 2) % n];
    if (Cross(a, b, c) == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) < 0) return true;
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (SegmentsMeet(a, b, r[j], r[(j + 1) % n])) return true;
    }
  }
  return false;
}

struct LusOptions {
  std::string drawing;
  std::string hallLayer, seatLayer;  // empty: not given
  std::optional<double> unit;        // --eenheid, m per drawing unit
  std::string out;
  bool layers = false;
};

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// GNU style as the suite's other command lines: --naam=waarde or --naam waarde.
std::string Parse(const std::vector<std::string>& args, LusOptions& o) {
  bool optionsEnd = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (optionsEnd || a.empty() || a[0] != '-' || a == "-") {
      if (!o.drawing.empty()) return "een tekening tegelijk (" + Quoted(o.drawing) + " en " + Quoted(a) + ")";
      o.drawing = a;
      continue;
    }
    if (a == "--") {
      optionsEnd = true;
      continue;
    }
    if (a == "--lagen") {
      o.layers = true;
      continue;
    }
    std::string name = a, value;
    bool hasValue = false;
    if (const std::size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      hasValue = true;
    }
    if (name != "--laag-zaal" && name != "--laag-stoelen" && name != "--eenheid" && name != "-o" &&
        name != "--uitvoer")
      return "onbekende optie " + Quoted(a) + "; zie lusdxf --help";
    if (!hasValue) {
      if (k + 1 >= args.size()) return name + " zonder waarde";
      value = args[++k];
    }
    if (name == "--laag-zaal" || name == "--laag-stoelen") {
      if (value.empty()) return name + ": geen laagnaam";
      (name == "--laag-zaal" ? o.hallLayer : o.seatLayer) = value;
    } else if (name == "--eenheid") {
      if (value == "mm")
        o.unit = 0.001;
      else if (value == "cm")
        o.unit = 0.01;
      else if (value == "m")
        o.unit = 1;
      else
        return "--eenheid " + Quoted(value) + ": kies mm, cm of m";
    } else {
      if (value.empty()) return name + ": geen naam";
      o.out = value;
    }
  }
  if (o.drawing.empty()) return "geen tekening; gebruik: lusdxf naar-lus TEKENING.dxf -o ZAAL.lus";
  if (!o.layers && o.out.empty()) return "geen lusbestand; geef -o ZAAL.lus";
  return "";
}

// Metres per drawing unit by $INSUNITS, for the units a hall is drawn in.
std::optional<double> InsUnits(int code) {
  switch (code) {
    case 1: return 0.0254;  // inches
    case 2: return 0.3048;  // feet
    case 4: return 0.001;
    case 5: return 0.01;
    case 6: return 1.0;
    default: return std::nullopt;
  }
}

std::string Decimal(double v, int decimals) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(decimals);
  s << v;
  std::string t = s.str();
  std::replace(t.begin(), t.end(), '.', ',');
  return t;
}

const DxfLayer* FindLayer(const DxfContent& c, const std::string& name) {
  for (const DxfLayer& l : c.layers)
    if (con::SameIgnoringCase(l.name, name)) return &l;
  return nullptr;
}

void ListLayers(const DxfContent& c, double unit, std::ostream& out) {
  out << "Laag                             Gesloten vormen   Blokken (INSERT)\n";
  for (const DxfLayer& l : c.layers) {
    std::string name = l.name;
    if (name.size() < 32) name.resize(32, ' ');
    const std::string shapes = std::to_string(ClosedShapes(l, unit).size());
    out << name << " " << std::string(15 - std::min<std::size_t>(15, shapes.size()), ' ') << shapes << "   "
        << std::string(16 - std::min<std::size_t>(16, std::to_string(l.inserts).size()), ' ') << l.inserts
        << "\n";
  }
}

// The hall on its layer: a wall drawn with both faces is a shape with a
// second one inside it; the inner face is the hall. A smaller shape inside
// (a pillar, a stage) is no face of the wall: the inner one must have at
// least half the outer one's area.
const Ring& ChooseHall(const std::vector<Ring>& shapes) {
  std::size_t largest = 0;
  for (std::size_t k = 1; k < shapes.size(); ++k)
    if (std::fabs(SignedArea(shapes[k])) > std::fabs(SignedArea(shapes[largest]))) largest = k;
  const double outer = std::fabs(SignedArea(shapes[largest]));
  std::optional<std::size_t> inner;
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    if (k == largest) continue;
    const double a = std::fabs(SignedArea(shapes[k]));
    if (a < outer / 2 || !Inside(shapes[k], shapes[largest])) continue;
    if (!inner || a > std::fabs(SignedArea(shapes[*inner]))) inner = k;
  }
  return shapes[inner.value_or(largest)];
}

// A shape as the loop file's rows: shifted, in single precision as the file
// holds it, repeats dropped, clockwise, closed by its first corner again.
// Checked as LUSVELD reads it: the first corner comes back only at the end,
// no side crosses another, x stays clear of the end row's 999.
Rows FileRows(const Ring& shape, Xy shift, const std::string& what) {
  Rows rows;
  for (const Xy& p : shape) {
    const lusveld::Point f{static_cast<float>(p.x - shift.x), static_cast<float>(p.y - shift.y)};
    if (rows.empty() || rows.back().x != f.x || rows.back().y != f.y) rows.push_back(f);
  }
  while (rows.size() > 1 && rows.back().x == rows.front().x && rows.back().y == rows.front().y)
    rows.pop_back();
  if (rows.size() < 3) throw BadInput(what + " is geen vlak (minder dan drie hoeken)");
  for (const lusveld::Point& p : rows)
    if (!(std::fabs(p.x) < lusveld::kEndX && std::fabs(p.y) < 1e5))
      throw BadInput(what + " ligt verder dan 999 m van de hoek van de zaal");
  Ring check;
  for (const lusveld::Point& p : rows) check.push_back({p.x, p.y});
  for (std::size_t k = 1; k < rows.size(); ++k)
    if (rows[k].x == rows[0].x && rows[k].y == rows[0].y) throw BadInput(what + " raakt zichzelf");
  if (CrossesItself(check)) throw BadInput(what + " snijdt of raakt zichzelf");
  if (SignedArea(check) > 0) std::reverse(rows.begin() + 1, rows.end());
  rows.push_back(rows.front());
  return rows;
}

std::vector<Ring> ShapesOn(const DxfContent& c, const std::string& name, double unit, const char* option) {
  const DxfLayer* l = FindLayer(c, name);
  if (!l) throw BadInput("laag " + Quoted(name) + " (" + option + ") staat niet in de tekening; zie --lagen");
  std::vector<Ring> shapes = ClosedShapes(*l, unit);
  if (shapes.empty()) {
    std::string line = "geen gesloten vorm op laag " + Quoted(name);
    if (l->inserts > 0)
      line +=
          " (wel " + std::to_string(l->inserts) +
          " blokken (INSERT): stoelen als blok zijn geen stoelvakken, teken de vakken als gesloten polylijn)";
    throw BadInput(line);
  }
  return shapes;
}

void Convert(const LusOptions& o, std::ostream& out, const std::atomic<bool>* stop) {
  DxfContent c;
  std::string error;
  if (!ReadDxf(o.drawing, c, error)) throw BadInput(o.drawing + ": " + error);
  std::optional<double> unit = o.unit;
  if (!unit && c.insunits) unit = InsUnits(*c.insunits);
  if (o.layers) {
    ListLayers(c, unit.value_or(0.001), out);
    return;
  }
  if (!unit) {
    if (!c.insunits || *c.insunits == 0)
      throw BadInput(
          o.drawing +
          ": de tekening zegt niet in welke eenheid ze getekend is ($INSUNITS); geef --eenheid mm, cm of m");
    throw BadInput(o.drawing + ": eenheid $INSUNITS " + std::to_string(*c.insunits) +
                   " wordt niet gelezen; geef --eenheid mm, cm of m");
  }
  std::string hallLayer = o.hallLayer;
  if (hallLayer.empty()) {
    std::vector<std::string> withShapes;
    for (const DxfLayer& l : c.layers)
      if (!con::SameIgnoringCase(l.name, o.seatLayer) && !ClosedShapes(l, *unit).empty())
        withShapes.push_back(l.name);
    if (withShapes.empty()) throw BadInput(o.drawing + ": geen gesloten vorm in de tekening");
    if (withShapes.size() > 1) {
      std::string names;
      for (const std::string& n : withShapes) names += (names.empty() ? "" : ", ") + n;
      throw BadInput(o.drawing + ": gesloten vormen op " + std::to_string(withShapes.size()) + " lagen (" +
                     names + "); kies de zaal met --laag-zaal NAAM (zie --lagen)");
    }
    hallLayer = withShapes.front();
  }
  try {
    const Ring hall = ChooseHall(ShapesOn(c, hallLayer, *unit, "--laag-zaal"));
    std::vector<Ring> seats;
    int inserts = 0;
    if (!o.seatLayer.empty()) {
      seats = ShapesOn(c, o.seatLayer, *unit, "--laag-stoelen");
      inserts = FindLayer(c, o.seatLayer)->inserts;
    }
    // The corner of the hall's box, down to whole metres: small positive
    // coordinates, and a shift that single precision and the file hold exactly.
    Xy low = hall.front(), high = low;
    for (const Xy& p : hall) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const Xy shift{std::floor(low.x), std::floor(low.y)};

    Rows rows = FileRows(hall, shift, "de zaal");
    const std::size_t hallCorners = rows.size() - 1;
    for (std::size_t k = 0; k < seats.size(); ++k) {
      const Rows s = FileRows(seats[k], shift, "stoelvak " + std::to_string(k + 1));
      rows.insert(rows.end(), s.begin(), s.end());
    }
    rows.push_back({lusveld::kEndX, lusveld::kEndX});
    if (rows.size() > static_cast<std::size_t>(lusveld::kLoopRows))
      throw BadInput("te veel rijen voor een lusbestand: " + std::to_string(rows.size()) + ", hoogstens " +
                     std::to_string(lusveld::kLoopRows) +
                     " (vereenvoudig de vormen of laat stoelvakken weg)");

    if (stop && stop->load()) throw lusrapp::Stopped();
    const std::string shiftName = o.out + ".dxf";
    con::RemoveStaleTemporaries(con::FolderOf(o.out));
    con::FileGroup group(con::FolderOf(o.out));
    group.Write(o.out, lusveld::LoopText(rows));
    group.Write(shiftName, lusrapp::ShiftText({shift.x, shift.y}));
    group.Commit();

    out << o.out << ": zaal " << Decimal(high.x - low.x, 2) << " x " << Decimal(high.y - low.y, 2)
        << " m (laag " << FindLayer(c, hallLayer)->name << ", " << hallCorners << " hoeken), " << seats.size()
        << (seats.size() == 1 ? " stoelvak" : " stoelvakken") << ", " << rows.size() << " rijen\n";
    out << shiftName << ": de verschuiving, " << Decimal(shift.x, 0) << " m en " << Decimal(shift.y, 0)
        << " m van de tekening afgetrokken\n";
    if (inserts > 0)
      out << "Let op: " << inserts << (inserts == 1 ? " blok" : " blokken") << " (INSERT) op laag "
          << FindLayer(c, o.seatLayer)->name << " zijn geen stoelvakken; alleen de gesloten vormen tellen\n";
  } catch (const lusrapp::Error& e) {
    if (e.Status() != lusrapp::kExitBadInput) throw;
    throw BadInput(o.drawing + ": " + e.what());
  }
}

}  // namespace

std::vector<Ring> ClosedShapes(const DxfLayer& layer, double scale) {
  std::vector<Ring> shapes;
  std::vector<Ring> pieces;
  for (const DxfPolyline& p : layer.polylines) {
    if (p.corners.empty()) continue;
    std::vector<DxfCorner> corners = p.corners;
    bool closed = p.closed;
    const Xy first{corners.front().x * scale, corners.front().y * scale};
    const Xy last{corners.back().x * scale, corners.back().y * scale};
    if (!closed && corners.size() > 2 && Distance(first, last) <= kJoinDistance) {
      corners.pop_back();
      closed = true;
    }
    Ring r = Straightened(corners, scale, closed);
    if (closed)
      shapes.push_back(r);
    else if (r.size() > 1)
      pieces.push_back(r);
  }
  for (const DxfCircle& c : layer.circles) {
    const double r = c.r * scale;
    Ring ring{{c.cx * scale + r, c.cy * scale}};
    AddArcInterior(ring, {c.cx * scale, c.cy * scale}, r, 0, 2 * kPi);
    if (ring.size() >= 3) shapes.push_back(ring);
  }
  for (const DxfLine& l : layer.lines)
    pieces.push_back({{l.x1 * scale, l.y1 * scale}, {l.x2 * scale, l.y2 * scale}});
  for (const DxfArc& a : layer.arcs) {
    double sweep = std::fmod(a.to - a.from, 360.0);
    if (sweep <= 0) sweep += 360;
    const double from = a.from * kPi / 180, r = a.r * scale;
    const Xy c{a.cx * scale, a.cy * scale};
    Ring piece{{c.x + r * std::cos(from), c.y + r * std::sin(from)}};
    AddArcInterior(piece, c, r, from, sweep * kPi / 180);
    piece.push_back(
        {c.x + r * std::cos(from + sweep * kPi / 180), c.y + r * std::sin(from + sweep * kPi / 180)});
    pieces.push_back(piece);
  }
  AddChains(shapes, std::move(pieces));
  std::vector<Ring> out;
  for (Ring& r : shapes) {
    r = WithoutRepeats(std::move(r));
    if (r.size() >= 3) out.push_back(std::move(r));
  }
  return out;
}

int ToLus(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
          const std::atomic<bool>* stop) {
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << HelpText();
    return lusrapp::kExitOk;
  }
  LusOptions o;
  if (const std::string e = Parse(args, o); !e.empty()) {
    err << "lusdxf: " << e << "\n";
    return lusrapp::kExitBadInput;
  }
  return lusrapp::Reported("lusdxf", out, err, [&] { Convert(o, out, stop); });
}

}  // namespace lusdxf
