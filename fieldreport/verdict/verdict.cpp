// SPDX-License-Identifier: GPL-3.0-or-later
// The verdict table of the design report.
#include "fieldreport/verdict/verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace lusrapp {
namespace {

// The good band as LUSVELD counts it, its floats widened: 70.71 and 141.42.
double LowerLimit(double nominal) { return physics::kGoodBandLow * (nominal / kNominalField); }
double UpperLimit(double nominal) { return physics::kGoodBandHigh * (nominal / kNominalField); }

std::string Signed(double value, int decimals) {
  std::string s = Number(value, decimals);
  return value >= 0 && s.find_first_not_of("0,") != std::string::npos ? "+" + s : s;
}

std::string Place(Point p) { return "x=" + Number(p.x, 2) + " m, y=" + Number(p.y, 2) + " m"; }

std::string Band(double nominal) {
  return Number(LowerLimit(nominal), 1) + "–" + Number(UpperLimit(nominal), 1) + " mA/m";
}

std::string FieldText(const PlacedField& p) {
  return Number(p.field, 1) + " mA/m (" + Signed(p.dB, 1) + " dB) bij " + Place(p.where);
}

void HeightRows(const HeightFigures& h, double nominal, std::vector<VerdictRow>& rows, const char* which) {
  const std::string at = std::string(" op ") + which + " (" + Number(h.height, 2) + " m)";
  const std::string judged =
      h.wholeLoop ? "geen stoelvakken: het hele lusoppervlak is beoordeeld" : "over de stoelvakken";
  VerdictRow level;
  level.criterion = "Veldsterkte" + at;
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
  level.status = h.meanMeets ? Status::Meets : Status::Fails;
  level.note = h.wholeLoop ? judged + "; gemiddelde over " + std::to_string(h.points) + " punten"
                           : "gemiddelde " + judged + " (" + std::to_string(h.points) + " punten)";
  rows.push_back(level);

  VerdictRow u;
  u.criterion = "Gelijkmatigheid" + at;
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
  return "niet berekend";
}

std::string Number(double value, int decimals) {
  if (!std::isfinite(value)) return "–";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::max(0, decimals), std::fabs(value));
  std::string s = buf;
  for (char& c : s)
    if (c == '.') c = ',';
  const bool zero = s.find_first_not_of("0,") == std::string::npos;
  return (value < 0 && !zero) ? "−" + s : s;
}

double DecibelRe(double field, double nominal) { return 20 * std::log10(field / nominal); }

bool InBand(double f, double nominal) { return LowerLimit(nominal) < f && f < UpperLimit(nominal); }

double ShownShare(std::size_t good, std::size_t points) {
  if (points == 0) return 0;
  const double share = 100.0 * static_cast<double>(good) / static_cast<double>(points);
  return good < points ? std::min(share, 99.9) : share;
}

HeightFigures JudgeHeight(const FieldMap& map, std::span<const std::uint8_t> loopMask, double height,
                          double nominal, std::span<const float> seatField) {
  HeightFigures h;
  h.height = height;
  const std::size_t n = map.place.nx * map.place.ny;
  bool anySeat = map.seat.size() == n &&
                 std::any_of(map.seat.begin(), map.seat.end(), [](std::uint8_t s) { return s != 0; });
  h.wholeLoop = !anySeat;
  const std::span<const std::uint8_t> judged = anySeat ? map.seat : loopMask;
  if (judged.size() != n || map.field.size() != n) return h;
  const std::span<const float> counted = anySeat && seatField.size() == n ? seatField : map.field;
  double sum = 0;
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
    if (f < lo) lo = f, iLo = k;
    if (f > hi) hi = f, iHi = k;
  }
  if (h.points == 0) return h;
  h.mean = sum / h.points;
  h.share = 100.0 * h.good / h.points;
  auto placed = [&](std::size_t k, double f) {
    PlacedField p;
    p.found = true;
    p.where = map.place.At(k % map.place.nx, k / map.place.nx);
    p.field = f;
    p.dB = DecibelRe(f, nominal);
    return p;
  };
  h.lowest = placed(iLo, lo);
  h.highest = placed(iHi, hi);
  h.meanMeets = InBand(h.mean, nominal);
  h.uniform = h.good == h.points;
  return h;
}

ResponseFigures JudgeResponse(const Electrical& e) {
  ResponseFigures r;
  if (!e.valid) return r;
  // A voltage amplifier drives the impedance: the current, and with it the
  // field, goes as 1 / |Z|. |Z| only grows with f, so the band's ends are the extremes.
  const double z100 = e.impedance[0].ohm, z1k = e.impedance[1].ohm, z5k = e.impedance[2].ohm;
  r.at100 = 20 * std::log10(z1k / z100);
  r.at5k = 20 * std::log10(z1k / z5k);
  r.meets = std::fabs(r.at100) <= 3 && std::fabs(r.at5k) <= 3;
  return r;
}

namespace {

// The sides of every outline as arrays, so that the distance loop vectorises.
struct Sides {
  std::vector<double> ax, ay, dx, dy, inv;

  explicit Sides(std::span<const Polygon> loops) {
    for (const Polygon& p : loops) {
      const std::size_t c = CornerCount(p);
      for (std::size_t k = 0; k < c; ++k) {
        const Point a = p[k], b = p[(k + 1) % c];
        const double l2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        ax.push_back(a.x);
        ay.push_back(a.y);
        dx.push_back(b.x - a.x);
        dy.push_back(b.y - a.y);
        inv.push_back(l2 > 0 ? 1 / l2 : 0);
      }
    }
  }

  // The exact distance from (x, y) to the nearest side.
  double Distance(double x, double y) const {
    double m2 = std::numeric_limits<double>::infinity();
    const std::size_t n = ax.size();
    for (std::size_t s = 0; s < n; ++s) {
      const double px = x - ax[s], py = y - ay[s];
      double t = (px * dx[s] + py * dy[s]) * inv[s];
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      const double ex = px - t * dx[s], ey = py - t * dy[s];
      const double e2 = ex * ex + ey * ey;
      m2 = e2 < m2 ? e2 : m2;
    }
    return std::sqrt(m2);
  }
};

constexpr std::size_t kBlock = 16;  // points a side of the blocks the search skips by

}  // namespace

std::array<Overspill, 2> FindOverspill(const FieldMap& map, std::span<const Polygon> loops,
                                       std::span<const std::uint8_t> loopMask, double nominal) {
  std::array<Overspill, 2> out{};
  out[0].thresholdDb = -20;
  out[1].thresholdDb = -30;
  for (Overspill& o : out) o.thresholdField = nominal * std::pow(10.0, o.thresholdDb / 20);
  const GridPlace& g = map.place;
  const std::size_t n = g.nx * g.ny;
  if (map.field.size() != n || loopMask.size() != n || n == 0) return out;
  const Sides sides(loops);
  if (sides.ax.empty()) return out;
  const double thresholds[2] = {out[0].thresholdField, out[1].thresholdField};
  auto above = [&](std::size_t k, int t) { return !loopMask[k] && map.field[k] > thresholds[t]; };

  // Only the farthest point counts, and the distance moves no faster than the
  // point: every point of a block lies within the block's radius r of its
  // centre c, so its distance is within r of c's. A block whose c + r stays
  // below a distance that some point certainly reaches (c - r of another
  // block, for each threshold) cannot hold the farthest point and is skipped.
  // The rest get an exact distance per point: the result is exact.
  struct Block {
    std::size_t i0, j0, i1, j1;  // points [i0, i1) x [j0, j1)
    double centre = 0, radius = 0;
    bool has[2] = {false, false};
    double best[2] = {-1, -1};
    std::size_t at[2] = {0, 0};
  };
  std::vector<Block> blocks;
  for (std::size_t j0 = 0; j0 < g.ny; j0 += kBlock) {
    for (std::size_t i0 = 0; i0 < g.nx; i0 += kBlock) {
      blocks.push_back({i0, j0, std::min(i0 + kBlock, g.nx), std::min(j0 + kBlock, g.ny)});
    }
  }
  const long count = static_cast<long>(blocks.size());
#pragma omp parallel for schedule(dynamic, 8)
  for (long bi = 0; bi < count; ++bi) {
    Block& b = blocks[bi];
    for (std::size_t j = b.j0; j < b.j1; ++j) {
      for (std::size_t i = b.i0; i < b.i1; ++i) {
        for (int t = 0; t < 2; ++t) b.has[t] = b.has[t] || above(j * g.nx + i, t);
      }
    }
    if (!b.has[1]) continue;  // the -30 dB set holds the -20 dB one
    const double ci = (b.i0 + b.i1 - 1) / 2.0, cj = (b.j0 + b.j1 - 1) / 2.0;
    b.centre = sides.Distance(g.x0 + ci * g.step, g.y0 + cj * g.step);
    b.radius = std::hypot((b.i1 - 1 - ci) * g.step, (b.j1 - 1 - cj) * g.step);
  }
  double reached[2] = {-1, -1};
  for (const Block& b : blocks) {
    for (int t = 0; t < 2; ++t) {
      if (b.has[t]) reached[t] = std::max(reached[t], b.centre - b.radius);
    }
  }
#pragma omp parallel for schedule(dynamic, 1)
  for (long bi = 0; bi < count; ++bi) {
    Block& b = blocks[bi];
    bool need[2];
    for (int t = 0; t < 2; ++t) need[t] = b.has[t] && b.centre + b.radius >= reached[t];
    if (!need[0] && !need[1]) continue;
    for (std::size_t j = b.j0; j < b.j1; ++j) {
      for (std::size_t i = b.i0; i < b.i1; ++i) {
        const std::size_t k = j * g.nx + i;
        const bool want[2] = {need[0] && above(k, 0), need[1] && above(k, 1)};
        if (!want[0] && !want[1]) continue;
        const double d = sides.Distance(g.x0 + i * g.step, g.y0 + j * g.step);
        for (int t = 0; t < 2; ++t) {
          if (want[t] && d > b.best[t]) b.best[t] = d, b.at[t] = k;
        }
      }
    }
  }
  for (int t = 0; t < 2; ++t) {
    Overspill& o = out[t];
    for (const Block& b : blocks) {
      if (b.best[t] >= 0 && (!o.found || b.best[t] > o.distance)) {
        o.found = true;
        o.distance = b.best[t];
        o.where = g.At(b.at[t] % g.nx, b.at[t] / g.nx);
      }
    }
    // The region reaches the edge when a point on the map's rim is above it.
    for (std::size_t i = 0; i < g.nx && !o.offMap; ++i) {
      o.offMap = above(i, t) || above((g.ny - 1) * g.nx + i, t);
    }
    for (std::size_t j = 0; j < g.ny && !o.offMap; ++j) {
      o.offMap = above(j * g.nx, t) || above(j * g.nx + g.nx - 1, t);
    }
  }
  return out;
}

Verdict Judge(const VerdictInput& in) {
  Verdict v;
  const double nominal = in.nominal;
  const std::vector<std::uint8_t> mask = InsideMask(in.listening.place, in.loops);
  v.listening = JudgeHeight(in.listening, mask, in.listeningHeight, nominal, in.listeningSeatField);
  HeightRows(v.listening, nominal, v.rows, "luisterhoogte");
  if (in.standing) {
    const bool sameGrid =
        in.standing->place.nx == in.listening.place.nx && in.standing->place.ny == in.listening.place.ny &&
        in.standing->place.x0 == in.listening.place.x0 && in.standing->place.y0 == in.listening.place.y0 &&
        in.standing->place.step == in.listening.place.step;
    const std::vector<std::uint8_t> standingMask = sameGrid ? mask : InsideMask(in.standing->place, in.loops);
    v.standing = JudgeHeight(*in.standing, standingMask, in.standingHeight, nominal, in.standingSeatField);
    const std::size_t first = v.rows.size();
    HeightRows(*v.standing, nominal, v.rows, "stahoogte");
    // A seated hall is not judged for people standing unless asked.
    if (!in.standingJudged)
      for (std::size_t k = first; k < v.rows.size(); ++k) {
        if (v.rows[k].status != Status::NotComputed) v.rows[k].status = Status::ForInformation;
        v.rows[k].note += std::string(v.rows[k].note.empty() ? "" : "; ") + "niet beoordeeld: geef --staand";
      }
  }

  for (std::size_t l = 0; l < in.electrical.size(); ++l) {
    const Electrical& e = in.electrical[l];
    const ResponseFigures r = JudgeResponse(e);
    v.response.push_back(r);
    VerdictRow row;
    row.criterion = "Frequentiekarakteristiek 100 Hz-5 kHz";
    if (in.electrical.size() > 1) row.criterion += " (lus " + std::to_string(l + 1) + ")";
    if (!e.valid) {
      row.value = "-";
      row.requirement = "binnen ±3 dB t.o.v. 1 kHz";
      row.status = Status::NotComputed;
      row.note = e.problem;
    } else if (!in.currentAmplifier) {
      row.value = Signed(r.at5k, 1) + " dB bij 5 kHz, " + Signed(r.at100, 1) + " dB bij 100 Hz";
      row.requirement = "binnen ±3 dB t.o.v. 1 kHz (spanningsversterker)";
      row.status = r.meets ? Status::Meets : Status::Fails;
      row.note = "kantelfrequentie " + Number(e.cutOff, 0) + " Hz uit R " + Number(e.resistance, 3) +
                 " Ω en L " + Number(e.inductance, 1) + " µH";
    } else {
      // A current amplifier keeps the current flat as long as it has the
      // voltage to drive it through |Z(5 kHz)|.
      row.value = Number(e.voltage5k, 1) + " V nodig bij 5 kHz";
      row.requirement = "stroomversterker levert " + Number(e.peakCurrent, 2) + " A in " +
                        Number(e.impedance[2].ohm, 2) + " Ω bij 5 kHz";
      if (in.availableVoltage > 0) {
        row.status = in.availableVoltage >= e.voltage5k ? Status::Meets : Status::Fails;
        row.note = "de versterker levert " + Number(in.availableVoltage, 1) + " V";
      } else {
        row.status = Status::NotComputed;
        row.note = "de uitgangsspanning van de versterker is niet opgegeven";
      }
    }
    v.rows.push_back(row);
  }

  v.overspill = FindOverspill(in.listening, in.loops, mask, nominal);
  for (const Overspill& o : v.overspill) {
    VerdictRow row;
    row.criterion = "Overspraak buiten de lus (" + Number(o.thresholdDb, 0) + " dB)";
    if (!o.found) {
      row.value = "geen";
      row.note = "buiten de lus nergens boven " + Number(o.thresholdField, 1) + " mA/m";
    } else if (o.offMap) {
      row.value = "meer dan " + Number(o.distance, 2) + " m (buiten de kaart)";
      row.note = "het veld is aan de rand van de kaart nog boven de grens";
    } else {
      row.value = Number(o.distance, 2) + " m";
      row.note = "verste punt " + Place(o.where);
    }
    row.requirement = "veld boven " + Number(o.thresholdField, 1) + " mA/m, op " +
                      Number(in.listeningHeight, 2) + " m; geen eis in IEC 60118-4";
    row.status = Status::ForInformation;
    v.rows.push_back(row);
  }

  const std::string counter =
      in.counterField != 0 ? "gerekend met een tegenveld van " + Number(in.counterField, 2) + " mA/m per A"
                           : "gerekend zonder tegenveld";
  v.rows.push_back({"Metaalverlies", "-", "frequentiekarakteristiek ±3 dB, ter plaatse gemeten",
                    Status::NotComputed, "metaal in vloer en wanden wordt ter plaatse gemeten; " + counter});
  v.rows.push_back({"Achtergrondstoorveld", "-", "ter plaatse gemeten, zonder signaal in de lus",
                    Status::NotComputed,
                    "het stoorveld van de zaal komt niet uit de lus en is niet te berekenen"});
  return v;
}

}  // namespace lusrapp
