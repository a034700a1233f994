// SPDX-License-Identifier: GPL-3.0-or-later
// The verdict table of the design report.
#include "fieldreport/verdict/verdict.h"

#include <omp.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace lusrapp {
namespace {

// The good band as LUSVELD counts it, its floats widened: 70.71 and 141.42.
double LowerLimit(double nominal) { return physics::kGoodBandLow * (nominal / kNominalField); }
// Both limits scale in proportion to nominal, so the band keeps the same width in decibels
// whichever nominal is judged.
double UpperLimit(double nominal) { return physics::kGoodBandHigh * (nominal / kNominalField); }

std::string Place(Point p) { return "x=" + Number(p.x, 2) + " m, y=" + Number(p.y, 2) + " m"; }

// The limits are rounded to one decimal for the text only; InBand compares with the unrounded
// ones.
std::string Band(double nominal) {
  return Number(LowerLimit(nominal), 1) + "–" + Number(UpperLimit(nominal), 1) + " mA/m";
}

std::string FieldText(const PlacedField& p) {
  return Number(p.field, 1) + " mA/m (" + Signed(p.dB, 1) + " dB) bij " + Place(p.where);
}

// Appends two rows on either path, the level first and the uniformity second. The caller can
// therefore note rows.size() beforehand and treat everything from there on as this height's rows.
void HeightRows(const HeightFigures& h, double nominal, std::vector<VerdictRow>& rows, const char* which) {
  const std::string at = std::string(" op ") + which + " (" + Number(h.height, 2) + " m)";
  const std::string judged =
      h.wholeLoop ? "geen stoelvakken: het hele lusoppervlak is beoordeeld" : "over de stoelvakken";
  VerdictRow level;
  level.criterion = "Veldsterkte" + at;
  // JudgeHeight leaves points at 0 both when no grid point counted and when its array sizes
  // disagree. There is no mean, lowest or highest to print then, so both rows become "not
  // computed".
  if (h.points == 0) {
    level.value = "-";
    level.requirement = "100 mA/m (−12 dB t.o.v. 400 mA/m)";
    level.status = Status::NotComputed;
    level.note = "geen roosterpunt in de stoelvakken of in de lus";
    rows.push_back(level);
    VerdictRow u = level;
    u.criterion = "Gelijkmatigheid" + at;
    rows.push_back(u);
    return;
  }
  level.value = Number(h.mean, 1) + " mA/m (" + Signed(DecibelRe(h.mean, nominal), 1) + " dB)";
  level.requirement =
      Number(nominal, 0) + " mA/m (−12 dB t.o.v. 400 mA/m), gemiddeld binnen ±3 dB: " + Band(nominal);
  // The level is judged on the mean alone and uniformity on every counted point, so a hall can
  // pass the first row and fail the second.
  level.status = h.meanMeets ? Status::Meets : Status::Fails;
  level.note = h.wholeLoop ? judged + "; gemiddelde over " + std::to_string(h.points) + " punten"
                           : "gemiddelde " + judged + " (" + std::to_string(h.points) + " punten)";
  rows.push_back(level);

  VerdictRow u;
  u.criterion = "Gelijkmatigheid" + at;
  // The share goes through ShownShare rather than h.share, so that a rounded "100,0 %" cannot
  // stand beside a failed status.
  u.value = Number(ShownShare(h.good, h.points), 1) + " % binnen ±3 dB";
  if (h.good < h.points)
    u.value +=
        ", " + std::to_string(h.points - h.good) + " van " + std::to_string(h.points) + " punten erbuiten";
  u.requirement = "100 % van de punten binnen " + Band(nominal);
  u.status = h.uniform ? Status::Meets : Status::Fails;
  u.note = "laagst " + FieldText(h.lowest) + "; hoogst " + FieldText(h.highest);
  if (h.wholeLoop) u.note += "; " + judged;
  rows.push_back(u);
}

}  // namespace

std::string_view StatusText(Status s) {
  switch (s) {
    case Status::Meets: return "voldoet";
    case Status::Fails: return "voldoet niet";
    case Status::NotComputed: return "niet berekend";
    case Status::ForInformation: return "ter informatie";
  }
  // Reached only by a value outside the enumerators. The switch has no default, which lets a
  // compiler warn when a new status has no text.
  return "niet berekend";
}

// Formats with a decimal comma and a typographic minus; infinities and NaN become a dash. The
// digits come from the absolute value and the sign is put back afterwards, so that it can be left
// off a number that rounds to zero. A negative count of decimals is taken as 0.
std::string Number(double value, int decimals) {
  if (!std::isfinite(value)) return "–";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::max(0, decimals), std::fabs(value));
  std::string s = buf;
  for (char& c : s)
    if (c == '.') c = ',';
  // Looks at the rounded text, not at the value: -0.04 with one decimal gives "0,0", which is all
  // zeros and commas, so no minus is written.
  const bool zero = s.find_first_not_of("0,") == std::string::npos;
  return (value < 0 && !zero) ? "−" + s : s;
}

// Number already writes the minus, so only the plus is added here. A positive value that rounds to
// zero stays unsigned: 0.04 with one decimal gives "0,0".
std::string Signed(double value, int decimals) {
  const std::string s = Number(value, decimals);
  return value >= 0 && s.find_first_not_of("0,") != std::string::npos ? "+" + s : s;
}

// The peak is that of a sine, the square root of two times the r.m.s. value: 2 A with two decimals
// gives "2,00 A eff. (piek 2,83 A)".
std::string Rms(double value, int decimals, const std::string& unit) {
  return Number(value, decimals) + " " + unit + " eff. (piek " + Number(std::sqrt(2.0) * value, decimals) +
         " " + unit + ")";
}

// Half the nominal gives about -6 dB. A field of 0 gives minus infinity, which Number prints as a
// dash. The nominal must be above 0.
double DecibelRe(double field, double nominal) { return 20 * std::log10(field / nominal); }

// Both ends are exclusive: a field exactly on a limit is outside the band.
bool InBand(double f, double nominal) { return LowerLimit(nominal) < f && f < UpperLimit(nominal); }

// Caps the share for display while any point is still outside: 2999 of 3000 is 99.97, which would
// print as 100,0 with one decimal, and becomes 99.9 instead. Only a complete count gives 100.
double ShownShare(std::size_t good, std::size_t points) {
  if (points == 0) return 0;
  const double share = 100.0 * static_cast<double>(good) / static_cast<double>(points);
  return good < points ? std::min(share, 99.9) : share;
}

// Judges the seat points when the map has any, otherwise the points of loopMask. One pass over the
// grid gathers the sum, the count in the band and the two extremes. When nothing can be judged the
// result keeps points at 0, which HeightRows turns into "not computed".
HeightFigures JudgeHeight(const FieldMap& map, std::span<const std::uint8_t> loopMask, double height,
                          double nominal, std::span<const float> seatField) {
  HeightFigures h;
  h.height = height;
  const std::size_t n = map.place.nx * map.place.ny;
  // The size is checked before the mask is scanned. A seat mask of the wrong size, or one without
  // a single set point, is treated as having no seats at all.
  bool anySeat = map.seat.size() == n &&
                 std::any_of(map.seat.begin(), map.seat.end(), [](std::uint8_t s) { return s != 0; });
  h.wholeLoop = !anySeat;
  const std::span<const std::uint8_t> judged = anySeat ? map.seat : loopMask;
  // The loop below indexes the mask and the field with the same k, so both must cover the whole
  // grid.
  if (judged.size() != n || map.field.size() != n) return h;
  // seatField replaces the map's own field only when seats are judged and it covers the grid; in
  // every other case map.field is counted.
  const std::span<const float> counted = anySeat && seatField.size() == n ? seatField : map.field;
  double sum = 0;
  // Starting from opposite infinities lets the first counted point set both the lowest and the
  // highest.
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  std::size_t iLo = 0, iHi = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (!judged[k]) continue;
    const double f = counted[k];
    // Without seat areas, as LUSVELD's own rule: a point the counter-field
    // leaves nothing of is not counted.
    if (!anySeat && !(f > 0)) continue;
    ++h.points;
    sum += f;
    if (InBand(f, nominal)) ++h.good;
    // The strict comparisons keep the first point in storage order when several share the same
    // extreme.
    if (f < lo) lo = f, iLo = k;
    if (f > hi) hi = f, iHi = k;
  }
  // Must come before the divisions, and before placed, which would otherwise report the infinities
  // as fields at point 0.
  if (h.points == 0) return h;
  h.mean = sum / h.points;
  h.share = 100.0 * h.good / h.points;
  auto placed = [&](std::size_t k, double f) {
    PlacedField p;
    p.found = true;
    // Undoes the storage order j * nx + i: with nx = 5, k = 12 is column 2 of row 2.
    p.where = map.place.At(k % map.place.nx, k / map.place.nx);
    p.field = f;
    p.dB = DecibelRe(f, nominal);
    return p;
  };
  h.lowest = placed(iLo, lo);
  h.highest = placed(iHi, hi);
  // The mean is taken over the field in mA/m, not over decibels, and then held against the same
  // band as a single point.
  h.meanMeets = InBand(h.mean, nominal);
  // One point outside the band is enough to fail; there is no tolerated share.
  h.uniform = h.good == h.points;
  return h;
}

namespace {

// The points at distance d from the wires, outside every loop: each side
// offset along both its normals, and an arc round each corner. A point
// nearer to another wire lies on another part of the curve and is left out.
struct Ring {
  // The two vectors run in step: away[k] belongs to at[k], so they must be filled together.
  std::vector<Point> at;
  std::vector<Point> away;  // the direction from the wire, for the side
};

// Proposes points on both sides of every wire, since the direction in which a loop runs is not
// known here, and lets add throw out those that do not belong. With one rectangle there are 4
// sides and so 100 positions along each; from 401 sides on, each side gets one. The result can be
// empty.
Ring RingAt(std::span<const Polygon> loops, double d) {
  std::size_t sides = 0;
  for (const Polygon& p : loops) sides += CornerCount(p);
  // A few hundred points along the sides: a side of a many-cornered circle
  // still gets one, a rectangle's side many; round a corner one point for
  // every 1/64 turn of its bend.
  const int along = static_cast<int>(std::max<std::size_t>(1, 400 / std::max<std::size_t>(sides, 1)));
  Ring r;
  // Keeps a candidate only if it lies in none of the loops and no wire is nearer than d. This is
  // what removes the inner copy of each offset pair, and the stretches where a neighbouring loop
  // comes closer.
  auto add = [&](Point q, Point u) {
    for (const Polygon& p : loops)
      if (Inside(p, q)) return;
    // A candidate sits at distance d from its own side only up to rounding. Without the small
    // relative margin that rounding alone could reject it.
    if (DistanceToOutlines(loops, q) < d * (1 - 1e-9)) return;
    r.at.push_back(q);
    r.away.push_back(u);
  };
  for (const Polygon& p : loops) {
    const std::size_t c = CornerCount(p);
    // The indices wrap round, so the call with k + 1 at the last corner gives the first side. A
    // side without length has no direction and returns (0, 0), which the callers test for.
    auto normal = [&](std::size_t k) {  // left of the side from corner k
      const Point a = p[k % c], b = p[(k + 1) % c];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      return len == 0 ? Point{} : Point{-(b.y - a.y) / len, (b.x - a.x) / len};
    };
    // p can be indexed directly because CornerCount leaves out only a closing repeat at the end,
    // so corners 0 to c - 1 are the first c entries.
    for (std::size_t k = 0; k < c; ++k) {
      const Point a = p[k], b = p[(k + 1) % c];
      const Point n = normal(k);
      if (n.x == 0 && n.y == 0) continue;
      for (int s = 0; s < along; ++s) {
        // Samples the middles of equal pieces, so none falls on a corner, where the arcs take
        // over. With one sample it is the middle of the side.
        const double t = (s + 0.5) / along;
        const Point w{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        add({w.x + d * n.x, w.y + d * n.y}, n);
        add({w.x - d * n.x, w.y - d * n.y}, {-n.x, -n.y});
      }
      // The arcs round corner b, on either side, from one side's normal to the next's.
      const Point m = normal(k + 1);
      if (m.x == 0 && m.y == 0) continue;
      const double from = std::atan2(n.y, n.x);
      // remainder brings the difference within half a turn either way, so the arc takes the short
      // way round. From 170 to -170 degrees the plain difference is -340, which becomes +20.
      const double turn = std::remainder(std::atan2(m.y, m.x) - from, 2 * std::numbers::pi);
      // A slight bend (a many-cornered circle) takes its middle only.
      const int steps = static_cast<int>(std::ceil(std::fabs(turn) / (std::numbers::pi / 32)));
      // With more than one step, s runs from 0 to steps inclusive, so both normals are sampled: a
      // bend from angle 0 to a quarter turn has 16 steps and 17 points. Otherwise the body runs
      // once, at half the turn, also when the side goes straight on.
      for (int s = steps > 1 ? 0 : 1; s <= (steps > 1 ? steps : 1); ++s) {
        const double t = from + turn * (steps > 1 ? static_cast<double>(s) / steps : 0.5);
        const Point u{std::cos(t), std::sin(t)};
        // The arc is tried on both sides of the corner. On the inner side of the bend the points
        // come nearer than d to one of the sides, and add drops them.
        add({b.x + d * u.x, b.y + d * u.y}, u);
        add({b.x - d * u.x, b.y - d * u.y}, {-u.x, -u.y});
      }
    }
  }
  return r;
}

// The largest seen field on the curve at distance d, and where.
double RingHighest(const PointField& seen, std::span<const Polygon> loops, double d, Point& where,
                   Point& away) {
  // An empty ring makes the function return -1 and leaves where and away untouched. Callers must
  // therefore use those two only after finding the result above a positive threshold.
  const Ring r = RingAt(loops, d);
  std::vector<double> f(r.at.size());
  // In parallel only when called on its own (the bisection); the curves of
  // the first pass are one a thread already.
  const long count = static_cast<long>(f.size());
#pragma omp parallel for schedule(dynamic, 64) if (!omp_in_parallel())
  // Each thread writes only its own element. The maximum is picked afterwards in one sequential
  // pass, so which of several equal points wins does not depend on the scheduling.
  for (long k = 0; k < count; ++k) f[k] = seen(r.at[k]);
  double best = -1;
  for (std::size_t k = 0; k < f.size(); ++k) {
    if (f[k] > best) best = f[k], where = r.at[k], away = r.away[k];
  }
  return best;
}

// Names the axis of the larger component, with a tie going to x: (0.6, -0.8) gives "−y".
std::string SideOf(Point u) {
  if (std::fabs(u.x) >= std::fabs(u.y)) return u.x >= 0 ? "+x" : "−x";
  return u.y >= 0 ? "+y" : "−y";
}

std::string MetalNote(std::span<const MetalLossPoint> loss) {
  return loss.empty() ? "zonder metaalverlies (niet opgegeven: --metaalverlies)"
                      : "met het ter plaatse gemeten metaalverlies";
}

// What would bring a failing response within the limit.
std::string ResponseRemedy(const Drive& d, const VerdictInput& in) {
  // A current amplifier gets no series resistor proposed, so the search for one is skipped and the
  // last text is returned.
  const MetalLoss loss(in.metalLoss.begin(), in.metalLoss.end());
  if (const std::optional<double> rs = in.amplifier.current ? std::nullopt : SeriesResistorFor(d, loss)) {
    // Works on a copy, so that the impedance includes the proposed resistor while the drive being
    // reported keeps its own value.
    Drive with = d;
    with.seriesResistance = *rs;
    const double v = d.current400 * std::abs(with.Impedance(1000));
    return "een serieweerstand van " + Number(*rs, 2) + " Ω (de versterker moet dan " + Number(v, 1) +
           " V eff. leveren, " + Number(d.current400 * d.current400 * *rs, 1) +
           " W in de weerstand), of een stroomversterker";
  }
  return "het metaalverlies alleen is al meer dan 3 dB: een array van smalle lussen, of de draad verder van "
         "het metaal";
}

// Each amplifier: the response, the current at 1 kHz and the voltage at 5 kHz.
void DriveRows(const VerdictInput& in, std::vector<VerdictRow>& rows) {
  // Each drive adds three rows: response, current at 1 kHz, voltage at 5 kHz. A drive with a
  // problem text adds only the first.
  const AmplifierAsBuilt& a = in.amplifier;
  const std::string kind = a.current ? "stroomversterker" : "spanningsversterker";
  for (std::size_t k = 0; k < in.drives.size(); ++k) {
    const Drive& d = in.drives[k];
    const std::string who = in.drives.size() > 1 ? " (versterker " + std::to_string(k + 1) + ")" : "";
    VerdictRow response;
    response.criterion = "Frequentiekarakteristiek 100 Hz-5 kHz" + who;
    response.requirement =
        "binnen ±3 dB t.o.v. 1 kHz (" + kind +
        (d.seriesResistance > 0 ? " met " + Number(d.seriesResistance, 2) + " Ω in serie" : "") + ")";
    // The remaining figures of such a drive are not read; its own text becomes the note and the
    // amplifier rows are skipped.
    if (!d.problem.empty()) {
      response.value = "-";
      response.status = Status::NotComputed;
      response.note = d.problem;
      rows.push_back(response);
      continue;
    }
    const Response& r = d.response;
    response.value = Signed(r.at5k, 1) + " dB bij 5 kHz, " + Signed(r.at100, 1) + " dB bij 100 Hz";
    // The extreme is named only when it exceeds both printed ends by more than 0.05 dB, half a
    // unit of the decimal shown. Signs are ignored, so a dip counts like a peak.
    if (std::fabs(r.worst) > std::fmax(std::fabs(r.at5k), std::fabs(r.at100)) + 0.05)
      response.value += "; uiterste " + Signed(r.worst, 1) + " dB bij " + Number(r.worstAt, 0) + " Hz";
    response.status = r.meets ? Status::Meets : Status::Fails;
    response.note =
        (a.current
             ? std::string("de stroomversterker houdt de stroom vlak zolang zijn spanning reikt")
             : "kantelfrequentie " + Number(d.cornerFrequency, 0) + " Hz uit R " + Number(d.resistance, 3) +
                   " Ω" + (d.seriesResistance > 0 ? " + " + Number(d.seriesResistance, 2) + " Ω" : "") +
                   " en L " + Number(d.inductance, 1) + " µH (zoals gelegd)") +
        "; " + MetalNote(in.metalLoss);
    if (!r.meets) response.remedy = ResponseRemedy(d, in);
    rows.push_back(response);

    // The current at 1 kHz, which the amplifier delivers only with the voltage it takes.
    VerdictRow current;
    current.criterion = "Versterker: stroom bij 1 kHz (400 mA/m)" + who;
    current.value = Rms(d.current400, 2, "A") + " bij " + Number(d.voltage1k, 1) + " V eff.";
    // Holds up to two texts, the current before the voltage; front and back below rely on that
    // order.
    std::vector<std::string> rating;
    if (a.maxCurrent) rating.push_back(Number(*a.maxCurrent, 2) + " A eff. (--maxstroom)");
    if (a.maxVoltage) rating.push_back(Number(*a.maxVoltage, 1) + " V eff. (--maxspanning)");
    current.requirement =
        rating.empty() ? "de versterker levert stroom en spanning"
                       : "hoogstens " + rating.front() + (rating.size() > 1 ? " en " + rating.back() : "");
    // A rating that was not given never counts as short.
    const bool currentShort = a.maxCurrent && d.current400 > *a.maxCurrent;
    const bool voltageShort = a.maxVoltage && d.voltage1k > *a.maxVoltage;
    // The order of the tests matters. One exceeded rating fails the row even if the other is
    // unknown: 3 A needed from a 2 A amplifier fails without any voltage rating. Passing needs
    // both ratings.
    current.status = currentShort || voltageShort   ? Status::Fails
                     : a.maxCurrent && a.maxVoltage ? Status::Meets
                                                    : Status::NotComputed;
    current.note =
        "4 × de ontwerpstroom per winding; |Z| bij 1 kHz " + Number(std::abs(d.Impedance(1000)), 2) +
        " Ω; vermogen " + Number(d.loopPower, 1) + " W in de lus" +
        (d.seriesResistance > 0 ? " en " + Number(d.resistorPower, 1) + " W in de serieweerstand" : "");
    // This status means at least one rating is missing, so after the first two tests only the
    // voltage can be the one to ask for.
    if (current.status == Status::NotComputed)
      current.note +=
          std::string("; geef ") + (!a.maxCurrent && !a.maxVoltage ? "--maxstroom en --maxspanning"
                                    : !a.maxCurrent                ? "--maxstroom"
                                                                   : "--maxspanning");
    if (current.status == Status::Fails)
      current.remedy = "een versterker die minstens " + Number(d.current400, 2) + " A eff. bij " +
                       Number(d.voltage1k, 1) + " V eff. levert (voeding voor een piek van " +
                       Number(std::sqrt(2.0) * d.voltage1k, 1) + " V)" +
                       (d.seriesResistance > 0 ? ", of een kleinere serieweerstand" : "");
    rows.push_back(current);

    VerdictRow high;
    high.criterion = "Versterker: spanning bij 5 kHz" + who;
    high.value = Rms(d.voltage5k, 1, "V") + " voor " + Number(d.current5k, 2) + " A eff.";
    high.requirement = a.maxVoltage ? "hoogstens " + Number(*a.maxVoltage, 1) + " V eff. (--maxspanning)"
                                    : "de versterker levert de spanning";
    // A voltage exactly at the rating still passes.
    high.status = !a.maxVoltage                  ? Status::NotComputed
                  : d.voltage5k <= *a.maxVoltage ? Status::Meets
                                                 : Status::Fails;
    high.note = "0,707 × de ontwerpstroom bij 5 kHz (de regel van VERSTK); |Z| bij 5 kHz " +
                Number(std::abs(d.Impedance(5000)), 2) + " Ω" + (a.maxVoltage ? "" : "; geef --maxspanning");
    if (high.status == Status::Fails)
      high.remedy = "een versterker met minstens " + Rms(d.voltage5k, 1, "V") +
                    ", of minder windingen of een kleinere lus";
    rows.push_back(high);
  }
}

// Where the field is too low or too high, and what would even it out.
// Where the field is too low or too high, and what would even it out: near
// the wire (within the listening height of it) the field swings both ways
// and the seats should keep away; a weak middle wants narrower loops.
std::string UniformityRemedy(const HeightFigures& h, std::span<const Polygon> loops, double nominal) {
  bool nearWire = false, weakMiddle = false;
  double nearest = INFINITY;
  // Only the two extremes are examined. That is enough for a failed uniformity row: a value below
  // the band puts the lowest outside it as well, and one above it the highest.
  for (const PlacedField* p : {&h.highest, &h.lowest}) {
    if (!p->found || InBand(p->field, nominal)) continue;
    const double d = DistanceToOutlines(loops, p->where);
    // A highest point outside the band is put down to the wire at any distance; the lowest only
    // when it is closer than the height. At 1.2 m height, a lowest point 0.8 m from the wire gives
    // the advice on seats, one at 3 m the advice on narrower loops.
    if (p == &h.highest || d < h.height) {
      nearWire = true;
      nearest = std::fmin(nearest, d);
    } else {
      weakMiddle = true;
    }
  }
  std::string out;
  if (nearWire)
    out = "stoelen verder van de draad (het slechtste punt ligt " + Number(nearest, 2) + " m van de draad)";
  if (weakMiddle)
    out += std::string(out.empty() ? "" : "; ") +
           "een smallere lus of een array van smalle lussen (het laagste punt ligt " +
           Number(DistanceToOutlines(loops, h.lowest.where), 2) + " m van de draad)";
  return out;
}

// Fills in remedies only for failing rows from index from onwards, and treats all of them as level
// or uniformity rows of h. It must therefore run before rows of another kind are appended.
void LevelRemedies(std::vector<VerdictRow>& rows, std::size_t from, const HeightFigures& h,
                   const VerdictInput& in) {
  for (std::size_t k = from; k < rows.size(); ++k) {
    VerdictRow& row = rows[k];
    if (row.status != Status::Fails) continue;
    // A test for the start of the text, so it depends on the word HeightRows puts in the
    // criterion. The field is proportional to the current: 2 A giving a mean of 50 where 100 is
    // wanted calls for 4 A. The guards also keep the division away from a zero mean.
    if (row.criterion.rfind("Veldsterkte", 0) == 0 && h.mean > 0 && in.current > 0)
      row.remedy = "een stroom van " + Number(in.current * in.nominal / h.mean, 3) + " A (nu " +
                   Number(in.current, 3) + " A) voor gemiddeld " + Number(in.nominal, 0) + " mA/m";
    else
      row.remedy = UniformityRemedy(h, in.loops, in.nominal);
  }
}

}  // namespace

// Samples the highest field on curves at growing distance, once for both thresholds, then narrows
// each threshold down between two neighbouring curves.
std::array<Overspill, 2> FindOverspill(const PointField& seen, std::span<const Polygon> loops,
                                       double nominal) {
  std::array<Overspill, 2> out{};
  out[0].thresholdDb = -20;
  out[1].thresholdDb = -30;
  // For a nominal of 100 mA/m these are 10 and about 3.16 mA/m. They are set before the early
  // return because Judge prints them even when nothing was searched.
  for (Overspill& o : out) o.thresholdField = nominal * std::pow(10.0, o.thresholdDb / 20);
  if (!seen || loops.empty()) return out;
  // Outside, the field falls with the distance from the wire (as a dipole's
  // far away): the curves, each a fifth farther than the last from 1 cm out to
  // the reach, bracket the last one above the threshold, and bisection ends it.
  constexpr int kCurves = 60;
  constexpr double kNearest = 0.01;
  std::vector<double> d(kCurves), highest(kCurves);
  std::vector<Point> where(kCurves), away(kCurves);
  // One curve a thread: PointField may be called from several at once.
#pragma omp parallel for schedule(dynamic, 1)
  for (int k = 0; k < kCurves; ++k) {
    // Even steps in the exponent give a constant ratio between curves: k = 0 is 1 cm and the last
    // k is kOverspillReach. The spacing is thus fine near the wire and coarse far out.
    d[k] = kNearest * std::pow(kOverspillReach / kNearest, static_cast<double>(k) / (kCurves - 1));
    highest[k] = RingHighest(seen, loops, d[k], where[k], away[k]);
  }
  for (Overspill& o : out) {
    // Takes the outermost curve above the threshold rather than stopping at the first one below
    // it, so a dip closer in does not end the search early.
    int last = -1;
    for (int k = 0; k < kCurves; ++k)
      if (highest[k] > o.thresholdField) last = k;
    if (last < 0) continue;
    o.found = true;
    // There is no farther curve to bracket with, so the reach itself is reported and marked as a
    // lower bound; d[last + 1] would lie past the end.
    if (last == kCurves - 1) {
      o.beyond = true;
      o.distance = kOverspillReach;
      o.where = where[last];
      o.side = SideOf(away[last]);
      continue;
    }
    // Throughout the bisection the curve at lo is above the threshold and the one at hi is not; w
    // and u belong to lo and move only with it.
    double lo = d[last], hi = d[last + 1];
    Point w = where[last], u = away[last];
    // Stops at a bracket of 0.1 mm, with 30 halvings as the limit. A gap of 3 m takes 15.
    for (int it = 0; it < 30 && hi - lo > 1e-4; ++it) {
      const double mid = (lo + hi) / 2;
      Point wm, um;
      if (RingHighest(seen, loops, mid, wm, um) > o.thresholdField) {
        lo = mid, w = wm, u = um;
      } else {
        hi = mid;
      }
    }
    o.distance = lo;
    o.where = w;
    o.side = SideOf(u);
  }
  return out;
}

// Searches by sampling: a coarse grid over the whole area, then finer ones round the best point so
// far. A peak narrower than the coarse spacing can be missed if no sample falls near it. Without a
// field function, found stays false.
PlacedField HighestIn(const PointField& seen, const Box& area, double nominal) {
  PlacedField best;
  if (!seen) return best;
  // Below any field strength, so the first sample replaces it even when the field there is 0.
  best.field = -1;
  // Covers the box with n + 1 points each way, edges included. It updates the shared best and
  // never resets it, so a later scan can only raise the result.
  auto scan = [&](Box b, int n) {
    std::vector<Point> pts;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) pts.push_back({b.xMin + b.Width() * i / n, b.yMin + b.Height() * j / n});
    for (const Point& p : pts) {
      const double f = seen(p);
      if (f > best.field) best.field = f, best.where = p;
    }
  };
  scan(area, 40);
  // Narrower grids about the best point, kept inside the rectangle.
  double w = area.Width() / 20, h = area.Height() / 20;
  // The first window reaches two coarse steps to either side, each later one a single step of the
  // grid before it. For an area 20 m wide that is 1 m either way with points 0.2 m apart, then 0.2
  // m either way, and so on.
  for (int round = 0; round < 8; ++round, w /= 5, h /= 5) {
    const Point c = best.where;
    scan({std::max(area.xMin, c.x - w), std::max(area.yMin, c.y - h), std::min(area.xMax, c.x + w),
          std::min(area.yMax, c.y + h)},
         10);
  }
  best.found = true;
  best.dB = DecibelRe(best.field, nominal);
  return best;
}

// The rows appear in the order they are appended here, and the remedies depend on it too: each
// height's rows are completed before the next group is added.
Verdict Judge(const VerdictInput& in) {
  Verdict v;
  const double nominal = in.nominal;
  const std::vector<std::uint8_t> mask = InsideMask(in.listening.place, in.loops);
  v.listening = JudgeHeight(in.listening, mask, in.listeningHeight, nominal, in.listeningSeatField);
  HeightRows(v.listening, nominal, v.rows, "luisterhoogte");
  LevelRemedies(v.rows, 0, v.listening, in);
  if (in.standing) {
    // The mask depends only on where the grid lies, so it can be reused when all five values
    // agree. The comparison is exact; a tiny difference merely costs a second mask.
    const bool sameGrid =
        in.standing->place.nx == in.listening.place.nx && in.standing->place.ny == in.listening.place.ny &&
        in.standing->place.x0 == in.listening.place.x0 && in.standing->place.y0 == in.listening.place.y0 &&
        in.standing->place.step == in.listening.place.step;
    const std::vector<std::uint8_t> standingMask = sameGrid ? mask : InsideMask(in.standing->place, in.loops);
    v.standing = JudgeHeight(*in.standing, standingMask, in.standingHeight, nominal, in.standingSeatField);
    // Marks where the standing rows begin, so that the remedies and the relabelling below leave
    // the listening rows alone.
    const std::size_t first = v.rows.size();
    HeightRows(*v.standing, nominal, v.rows, "stahoogte");
    if (in.standingJudged) LevelRemedies(v.rows, first, *v.standing, in);
    // A seated hall is not judged for people standing unless asked.
    if (!in.standingJudged)
      for (std::size_t k = first; k < v.rows.size(); ++k) {
        // A row that could not be computed keeps that status; only a real verdict is turned into
        // information.
        if (v.rows[k].status != Status::NotComputed) v.rows[k].status = Status::ForInformation;
        v.rows[k].note += std::string(v.rows[k].note.empty() ? "" : "; ") + "niet beoordeeld: geef --staand";
      }
  }

  DriveRows(in, v.rows);

  v.overspill = FindOverspill(in.seen, in.loops, nominal);
  for (const Overspill& o : v.overspill) {
    VerdictRow row;
    row.criterion = "Overspraak buiten de lus (" + Number(o.thresholdDb, 0) + " dB)";
    row.status = Status::ForInformation;
    // Tested first because found is false here as well, and "geen" would claim a search that did
    // not take place.
    if (!in.seen) {
      row.value = "-";
      row.status = Status::NotComputed;
    } else if (!o.found) {
      row.value = "geen";
      row.note = "buiten de lus nergens boven " + Number(o.thresholdField, 1) + " mA/m";
    } else if (o.beyond) {
      row.value = "meer dan " + Number(kOverspillReach, 0) + " m";
      row.note = "op " + Number(kOverspillReach, 0) + " m van de draad nog boven de grens";
    } else {
      row.value = Number(o.distance, 2) + " m aan de " + o.side + "-kant";
      row.note = "verste punt " + Place(o.where) + " (gezocht tot " + Number(kOverspillReach, 0) +
                 " m van de draad)";
    }
    row.requirement = "veld boven " + Number(o.thresholdField, 1) + " mA/m, op " +
                      Number(in.listeningHeight, 2) + " m; geen eis in IEC 60118-4";
    v.rows.push_back(row);
  }

  for (const Neighbour& n : in.neighbours) {
    const PlacedField p = HighestIn(in.seen, n.area, nominal);
    // Stored even when nothing was found, so that v.neighbours stays in step with in.neighbours by
    // index.
    v.neighbours.push_back(p);
    VerdictRow row;
    row.criterion = "Buurruimte " + n.name;
    row.value = p.found ? Signed(p.dB, 1) + " dB (" + Number(p.field, 1) + " mA/m)" : "-";
    row.note = p.found ? "hoogst bij " + Place(p.where) + ", op " + Number(in.listeningHeight, 2) + " m" : "";
    if (!p.found) {
      row.requirement = "-";
      row.status = Status::NotComputed;
    } else if (in.neighbourLimit) {
      row.requirement = "hoogstens " + Signed(*in.neighbourLimit, 1) + " dB t.o.v. " + Number(nominal, 0) +
                        " mA/m (--buureis)";
      // Both sides are decibels relative to the nominal; a level exactly at the limit passes.
      row.status = p.dB <= *in.neighbourLimit ? Status::Meets : Status::Fails;
      if (row.status == Status::Fails)
        row.remedy =
            "een acht of een array met tegengestelde stromen tegen de overspraak, of de draad verder "
            "van deze ruimte (nu " +
            Number(DistanceToOutlines(in.loops, p.where), 2) + " m)";
    } else {
      row.requirement = "geen eis in IEC 60118-4";
      row.status = Status::ForInformation;
    }
    v.rows.push_back(row);
  }

  // Adds a row only when there is a field function for that floor; otherwise out keeps the value
  // it had. Since f is set, HighestIn always returns a found point, and out is assigned before it
  // is read.
  auto floorRow = [&](const PointField& f, double storey, const char* which,
                      std::optional<PlacedField>& out) {
    if (!f) return;
    VerdictRow row;
    row.criterion = std::string("Verdieping ") + which + " (" + Number(storey, 2) + " m)";
    row.requirement = "geen eis in IEC 60118-4";
    out = HighestIn(f, in.footprint, nominal);
    row.value = Signed(out->dB, 1) + " dB (" + Number(out->field, 1) + " mA/m)";
    row.note = "hoogste veld over de zaal op de luisterhoogte van die verdieping, bij " + Place(out->where);
    row.status = Status::ForInformation;
    v.rows.push_back(row);
  };
  floorRow(in.seenAbove, in.storeyAbove, "erboven", v.above);
  floorRow(in.seenBelow, in.storeyBelow, "eronder", v.below);

  const std::string counter =
      in.counterField != 0 ? "gerekend met een tegenveld van " + Number(in.counterField, 2) + " mA/m per A"
                           : "gerekend zonder tegenveld";
  VerdictRow metal{"Metaalverlies",
                   "-",
                   "frequentiekarakteristiek ±3 dB, ter plaatse gemeten",
                   Status::NotComputed,
                   "metaal in vloer en wanden wordt ter plaatse gemeten; " + counter,
                   ""};
  // With measured losses the row shows them at the two ends of the response range, for information
  // only: their effect is already judged in the response rows.
  if (!in.metalLoss.empty()) {
    const MetalLoss loss(in.metalLoss.begin(), in.metalLoss.end());
    metal.value = Signed(MetalLossAt(loss, 5000), 1) + " dB bij 5 kHz, " + Signed(MetalLossAt(loss, 100), 1) +
                  " dB bij 100 Hz (gemeten)";
    metal.status = Status::ForInformation;
    // The level loss is the counter-field's; the measured loss only shapes the response.
    metal.note =
        "meegeteld in de frequentiekarakteristiek; het niveauverlies is het tegenveld (" + counter + ")";
  }
  v.rows.push_back(metal);
  // This row is added to every table, whatever the input, as a reminder of a measurement the
  // calculation cannot replace.
  v.rows.push_back({"Achtergrondstoorveld", "-", "ter plaatse gemeten, zonder signaal in de lus",
                    Status::NotComputed,
                    "het stoorveld van de zaal komt niet uit de lus en is niet te berekenen", ""});
  return v;
}

}  // namespace lusrapp
