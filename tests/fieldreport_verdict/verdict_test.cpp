// SPDX-License-Identifier: GPL-3.0-or-later
// The verdict against fields worked out independently: the closed form at a
// rectangle's centre, and everywhere else the sum of four finite straight
// wires, H = I / (4 pi d) (cos t1 - cos t2), projected on the vertical.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/verdict/verdict.h"

namespace {

using lusrapp::Point;
using lusrapp::Polygon;
using lusrapp::Status;

constexpr double kPi = std::numbers::pi;

// mA/m per ampere at the centre of a rectangle of half sides a, b, height h.
double CentreField(double a, double b, double h) {
  const double r = std::sqrt(a * a + b * b + h * h);
  return 1000 * a * b / (kPi * r) * (1 / (a * a + h * h) + 1 / (b * b + h * h));
}

// |vertical field| in mA/m per ampere at (x, y, h) of a closed polygon of
// straight wires.
double WireSumField(const Polygon& p, double x, double y, double h) {
  double hz = 0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const Point a = p[k], b = p[(k + 1) % p.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    const double s = (x - a.x) * ux + (y - a.y) * uy;
    const double rx = x - (a.x + s * ux), ry = y - (a.y + s * uy);  // from the wire's line
    const double d = std::sqrt(rx * rx + ry * ry + h * h);
    const double cos1 = s / std::sqrt((x - a.x) * (x - a.x) + (y - a.y) * (y - a.y) + h * h);
    const double cos2 = (s - len) / std::sqrt((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y) + h * h);
    const double H = 1 / (4 * kPi * d) * (cos1 - cos2);
    hz += H * (ux * ry - uy * rx) / d;  // the vertical part of u x r / |r|
  }
  return 1000 * std::fabs(hz);
}

// A field map of one loop at the current I, with a seat rectangle (or none).
struct Map {
  lusrapp::GridPlace place;
  std::vector<float> field;
  std::vector<std::uint8_t> seat;
  lusrapp::FieldMap View() const { return {place, field, seat}; }
};

Map Synthesize(const Polygon& loop, double I, double h, lusrapp::GridPlace g, const Polygon* seatBox) {
  Map m;
  m.place = g;
  m.field.resize(g.nx * g.ny);
  if (seatBox) m.seat.resize(g.nx * g.ny);
  for (std::size_t j = 0; j < g.ny; ++j) {
    for (std::size_t i = 0; i < g.nx; ++i) {
      const Point q = g.At(i, j);
      m.field[j * g.nx + i] = static_cast<float>(I * WireSumField(loop, q.x, q.y, h));
      if (seatBox) {
        const Point lo = (*seatBox)[0], hi = (*seatBox)[2];
        m.seat[j * g.nx + i] = q.x >= lo.x && q.x <= hi.x && q.y >= lo.y && q.y <= hi.y;
      }
    }
  }
  return m;
}

const Polygon kHall = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
// Points 0.05 m off the wires, every 0.1 m, 3 m round the loop.
const lusrapp::GridPlace kHallGrid{-3.05, -3.05, 0.1, 162, 262};
const double kHallCurrent = 100 / CentreField(5, 10, 1.2);  // 100 mA/m at the centre

TEST(Verdict, TheWireSumMeetsTheClosedForm) {
  EXPECT_NEAR(WireSumField(kHall, 5, 10, 1.2), CentreField(5, 10, 1.2), 1e-9);
  EXPECT_NEAR(WireSumField(kHall, 5, 10, 1.2), 67.49, 0.005);  // MEERWDG's worked centre field
}

// Seats 3 m in from every side: the centre is the weakest point (100 mA/m)
// and the seat corners the strongest (135 mA/m), all within the band.
TEST(Verdict, RectangleThatMeets) {
  const Polygon seats = {{3, 3}, {7, 3}, {7, 17}, {3, 17}};
  const Map m = Synthesize(kHall, kHallCurrent, 1.2, kHallGrid, &seats);
  const std::vector<std::uint8_t> loopMask = lusrapp::InsideMask(m.place, {&kHall, 1});
  const lusrapp::HeightFigures h = lusrapp::JudgeHeight(m.View(), loopMask, 1.2);
  EXPECT_FALSE(h.wholeLoop);
  EXPECT_EQ(h.points, 40u * 140u);
  EXPECT_TRUE(h.meanMeets);
  EXPECT_TRUE(h.uniform);
  EXPECT_DOUBLE_EQ(h.share, 100);
  EXPECT_NEAR(h.lowest.field, 100, 0.05);
  EXPECT_LT(std::hypot(h.lowest.where.x - 5, h.lowest.where.y - 10), 0.1);
  EXPECT_GT(h.mean, 100);
  EXPECT_LT(h.highest.field, 141.42);
  EXPECT_GT(h.highest.field, 130);
}

// Seats 2 m from the sides reach into the strong field of the corners: the
// mean is fine, the uniformity is not, and the worst point above is a seat corner.
TEST(Verdict, RectangleThatFailsUniformity) {
  const Polygon seats = {{2, 2}, {8, 2}, {8, 18}, {2, 18}};
  const Map m = Synthesize(kHall, kHallCurrent, 1.2, kHallGrid, &seats);
  const Polygon loops[] = {kHall};
  lusrapp::VerdictInput in;
  in.listening = m.View();
  in.loops = loops;
  const lusrapp::Verdict v = lusrapp::Judge(in);
  const lusrapp::HeightFigures& h = v.listening;
  EXPECT_TRUE(h.meanMeets);
  EXPECT_FALSE(h.uniform);
  EXPECT_LT(h.share, 100);
  const Point corner = {h.highest.where.x < 5 ? 2.05 : 7.95, h.highest.where.y < 10 ? 2.05 : 17.95};
  EXPECT_NEAR(h.highest.where.x, corner.x, 1e-9);
  EXPECT_NEAR(h.highest.where.y, corner.y, 1e-9);
  EXPECT_NEAR(h.highest.field, kHallCurrent * WireSumField(kHall, corner.x, corner.y, 1.2), 1e-3);
  EXPECT_GT(h.highest.field, 141.42);
  // Its share by an independent count of the seat points in the band.
  std::size_t good = 0, all = 0;
  for (double x = 2.05; x < 8; x += 0.1) {
    for (double y = 2.05; y < 18; y += 0.1) {
      const double f = kHallCurrent * WireSumField(kHall, x, y, 1.2);
      ++all;
      good += f > 70.71 && f < 141.42;
    }
  }
  EXPECT_EQ(h.points, all);
  EXPECT_NEAR(h.share, 100.0 * good / all, 1e-9);
  ASSERT_GE(v.rows.size(), 2u);
  EXPECT_EQ(v.rows[0].status, Status::Meets);
  EXPECT_EQ(v.rows[1].status, Status::Fails);
  EXPECT_NE(v.rows[1].note.find("hoogst " + lusrapp::Number(h.highest.field, 1) + " mA/m"),
            std::string::npos);
}

// The share never contradicts its verdict: one seat point of 16 800 outside
// the band is 99.994 %, shown as 99,9 with the point counted, never as 100,0.
TEST(Verdict, AFailingShareNeverReadsAHundred) {
  const lusrapp::GridPlace g{0, 0, 0.1, 120, 140};
  struct Case {
    std::size_t outside;
    std::string value;
    Status status;
  };
  const Case cases[] = {
      {0, "100,0 % binnen ±3 dB", Status::Meets},
      {1, "99,9 % binnen ±3 dB, 1 van 16800 punten erbuiten", Status::Fails},
      {8, "99,9 % binnen ±3 dB, 8 van 16800 punten erbuiten", Status::Fails},
      {168, "99,0 % binnen ±3 dB, 168 van 16800 punten erbuiten", Status::Fails},
      {16800, "0,0 % binnen ±3 dB, 16800 van 16800 punten erbuiten", Status::Fails},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.outside);
    std::vector<float> field(g.nx * g.ny, 100);
    for (std::size_t p = 0; p < k.outside; ++p) field[p * 7919 % field.size()] = 150;  // spread, no repeats
    const std::vector<std::uint8_t> seat(field.size(), 1);
    lusrapp::VerdictInput in;
    in.listening = {g, field, seat};
    const lusrapp::Verdict v = lusrapp::Judge(in);
    ASSERT_GE(v.rows.size(), 2u);
    EXPECT_EQ(v.rows[1].value, k.value);
    EXPECT_EQ(v.rows[1].status, k.status);
  }
}

// Too weak a current fails the level; without seat areas the loop area is
// judged, and the rows say so.
TEST(Verdict, WholeLoopWhenSeatsAreAbsent) {
  const Map m = Synthesize(kHall, 0.3 * kHallCurrent, 1.2, kHallGrid, nullptr);
  const Polygon loops[] = {kHall};
  lusrapp::VerdictInput in;
  in.listening = m.View();
  in.loops = loops;
  const lusrapp::Verdict v = lusrapp::Judge(in);
  EXPECT_TRUE(v.listening.wholeLoop);
  EXPECT_EQ(v.listening.points, 100u * 200u);  // the points strictly inside 10 x 20 m
  EXPECT_FALSE(v.listening.meanMeets);
  EXPECT_EQ(v.rows[0].status, Status::Fails);
  EXPECT_EQ(
      v.rows[0].note.rfind("geen stoelvakken: het hele lusoppervlak is beoordeeld; gemiddelde over ", 0), 0u)
      << v.rows[0].note;
  EXPECT_NE(v.rows[1].note.find("het hele lusoppervlak"), std::string::npos);
  // Points the counter-field leaves nothing of are left out, as LUSVELD's nor
  // leaves them out; with a seat area the seats' own field counts instead.
  Map holed = m;
  for (std::size_t p = 0; p < holed.field.size(); p += 3) holed.field[p] = 0;
  in.listening = holed.View();
  const lusrapp::Verdict w = lusrapp::Judge(in);
  EXPECT_NEAR(w.listening.mean, v.listening.mean, 0.02 * v.listening.mean);
  EXPECT_LT(w.listening.points, v.listening.points * 7 / 10);
  const Polygon seats = {{3, 3}, {7, 3}, {7, 17}, {3, 17}};
  const Map seated = Synthesize(kHall, kHallCurrent, 1.2, kHallGrid, &seats);
  const std::vector<float> own(seated.field.size(), 100);
  const lusrapp::HeightFigures h = lusrapp::JudgeHeight(seated.View(), {}, 1.2, lusrapp::kNominalField, own);
  EXPECT_EQ(h.mean, 100);
  EXPECT_TRUE(h.uniform);
}

// The standing height has rows of its own; without it they are absent.
TEST(Verdict, StandingHeightRows) {
  const Polygon seats = {{3, 3}, {7, 3}, {7, 17}, {3, 17}};
  const Map sit = Synthesize(kHall, kHallCurrent, 1.2, kHallGrid, &seats);
  const Map stand = Synthesize(kHall, kHallCurrent, 1.7, kHallGrid, &seats);
  const Polygon loops[] = {kHall};
  lusrapp::VerdictInput in;
  in.listening = sit.View();
  in.loops = loops;
  EXPECT_FALSE(lusrapp::Judge(in).standing.has_value());
  in.standing = stand.View();
  const lusrapp::Verdict v = lusrapp::Judge(in);
  ASSERT_TRUE(v.standing.has_value());
  EXPECT_NEAR(v.standing->lowest.field, kHallCurrent * CentreField(5, 10, 1.7), 0.05);
  EXPECT_NE(v.rows[2].criterion.find("stahoogte (1,70 m)"), std::string::npos);
  EXPECT_NE(v.rows[3].criterion.find("stahoogte"), std::string::npos);
  // A seated hall is judged for people standing only when asked.
  for (const bool judged : {false, true}) {
    in.standingJudged = judged;
    const lusrapp::Verdict w = lusrapp::Judge(in);
    for (const std::size_t k : {2u, 3u})
      EXPECT_EQ(w.rows[k].status == lusrapp::Status::ForInformation, !judged) << w.rows[k].criterion;
    EXPECT_EQ(w.rows[0].status, v.rows[0].status);
  }
}

// A 6 m square at 100 mA/m in its centre. Outside, the field is strongest on
// the axes, so the farthest point above a threshold lies on one, where the
// threshold's distance is found by bisection on the wire sum.
double AxisDistance(const Polygon& sq, double I, double threshold) {
  double lo = 7.5, hi = 40;  // beyond the field's maximum outside the wire
  for (int k = 0; k < 80; ++k) {
    const double mid = (lo + hi) / 2;
    (I * WireSumField(sq, mid, 3, 1.2) > threshold ? lo : hi) = mid;
  }
  return lo - 6;
}

// The field of one loop at one height, from the wire sum.
lusrapp::PointField WireSum(const Polygon& loop, double I, double h) {
  return [loop, I, h](Point p) { return I * WireSumField(loop, p.x, p.y, h); };
}

// Overspill from the field itself: as far as the bisection on the axis says,
// whatever the margin of any map; no region, or one past the reach, said so.
TEST(Verdict, OverspillWhereverItEnds) {
  const Polygon sq = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
  const Polygon loops[] = {sq};
  const double I = 100 / CentreField(3, 3, 1.2);
  const double d20 = AxisDistance(sq, I, 10), d30 = AxisDistance(sq, I, 100 / std::sqrt(1000.0));
  EXPECT_NEAR(d20, 3.22, 0.01);
  EXPECT_NEAR(d30, 6.17, 0.01);
  lusrapp::VerdictInput in;
  const Map m = Synthesize(sq, I, 1.2, {-1, -1, 0.1, 81, 81}, nullptr);  // a map 1 m round: no matter
  in.listening = m.View();
  in.loops = loops;
  in.seen = WireSum(sq, I, 1.2);
  const lusrapp::Verdict v = lusrapp::Judge(in);
  const double expected[] = {d20, d30};
  for (int k = 0; k < 2; ++k) {
    const lusrapp::Overspill& o = v.overspill[k];
    EXPECT_TRUE(o.found && !o.beyond) << k;
    EXPECT_NEAR(o.distance, expected[k], 0.01) << k;
    EXPECT_NEAR(lusrapp::DistanceToOutlines(loops, o.where), o.distance, 1e-6);
    // The middle of a side, on its axis, and the side named by where it lies.
    const bool alongX = std::fabs(o.where.y - 3) < 0.2;
    EXPECT_TRUE(alongX || std::fabs(o.where.x - 3) < 0.2) << o.where.x << " " << o.where.y;
    const std::string side = alongX ? (o.where.x > 3 ? "+x" : "−x") : (o.where.y > 3 ? "+y" : "−y");
    EXPECT_EQ(o.side, side);
  }
  int rows = 0;
  for (const lusrapp::VerdictRow& r : v.rows) {
    if (r.criterion.rfind("Overspraak", 0) != 0) continue;
    EXPECT_NE(r.value.find(lusrapp::Number(expected[rows++], 2)), std::string::npos) << r.value;
    EXPECT_EQ(r.status, Status::ForInformation);
  }
  EXPECT_EQ(rows, 2);

  struct Case {
    const char* what;
    lusrapp::PointField seen;
    const char* value;
  };
  const Case cases[] = {
      {"nothing outside", [&](Point p) { return lusrapp::Inside(sq, p) ? 100.0 : 0.0; }, "geen"},
      {"everywhere", [](Point) { return 50.0; }, "meer dan 200 m"},
      {"not computed", {}, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    in.seen = c.seen;
    const lusrapp::Verdict w = lusrapp::Judge(in);
    for (const lusrapp::VerdictRow& r : w.rows) {
      if (r.criterion.rfind("Overspraak", 0) != 0) continue;
      EXPECT_EQ(r.value, c.value);
    }
  }
}

// Far away a loop is a dipole, H = I A / (4 pi r^3): a small square at a
// large current, where -30 dB lies some 50 m off.
TEST(Verdict, OverspillFarAwayFallsAsADipole) {
  const Polygon sq = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
  const Polygon loops[] = {sq};
  const double I = 5000;
  const auto o = lusrapp::FindOverspill(WireSum(sq, I, 1.2), loops);
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(o[k].found && !o[k].beyond);
    const double r = o[k].distance + 0.5;  // from the centre, off the middle of a side
    EXPECT_NEAR(1000 * I / (4 * kPi * r * r * r) / o[k].thresholdField, 1, 0.01) << k;
  }
  EXPECT_GT(o[1].distance, 40);
}

// The largest field in a neighbouring room against a dense search of the
// wire sum, judged against --buureis or for information; and the floor above
// at the centre's closed form, the highest point of the footprint.
TEST(Verdict, NeighboursAndTheFloorAbove) {
  const Polygon sq = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
  const Polygon loops[] = {sq};
  const double I = 100 / CentreField(3, 3, 1.2);
  const lusrapp::Neighbour rooms[] = {{{8, -1, 12, 5}, "keuken"}, {{-3, 2, 2, 9}, "gang"}};
  double dense[2] = {0, 0};
  for (int r = 0; r < 2; ++r) {
    const lusrapp::Box& b = rooms[r].area;
    for (int i = 0; i <= 400; ++i)
      for (int j = 0; j <= 400; ++j)
        dense[r] = std::max(
            dense[r], I * WireSumField(sq, b.xMin + b.Width() * i / 400, b.yMin + b.Height() * j / 400, 1.2));
  }
  const Map m = Synthesize(sq, I, 1.2, {-1, -1, 0.1, 81, 81}, nullptr);
  lusrapp::VerdictInput in;
  in.listening = m.View();
  in.loops = loops;
  in.seen = WireSum(sq, I, 1.2);
  in.neighbours = rooms;
  in.footprint = {0, 0, 6, 6};
  in.seenAbove = WireSum(sq, I, 3 + 1.2);
  in.storeyAbove = 3;
  struct Case {
    std::optional<double> limit;
    Status keuken, gang;
  };
  const double keukenDb = lusrapp::DecibelRe(dense[0], 100);
  ASSERT_LT(keukenDb, -10);
  const Case cases[] = {{std::nullopt, Status::ForInformation, Status::ForInformation},
                        {keukenDb + 1, Status::Meets, Status::Fails},
                        {keukenDb - 1, Status::Fails, Status::Fails}};
  for (const Case& c : cases) {
    in.neighbourLimit = c.limit;
    const lusrapp::Verdict v = lusrapp::Judge(in);
    ASSERT_EQ(v.neighbours.size(), 2u);
    for (int r = 0; r < 2; ++r) {
      EXPECT_NEAR(v.neighbours[r].field, dense[r], dense[r] * 1e-4) << r;
      EXPECT_GE(v.neighbours[r].field, dense[r] * (1 - 1e-9)) << r;  // refined, never below the grid's best
    }
    EXPECT_NEAR(v.neighbours[0].where.x, 8, 1e-9);  // the near wall of the kitchen
    std::vector<Status> seen;
    for (const lusrapp::VerdictRow& r : v.rows)
      if (r.criterion.rfind("Buurruimte", 0) == 0) seen.push_back(r.status);
    EXPECT_EQ(seen, (std::vector<Status>{c.keuken, c.gang}));
    ASSERT_TRUE(v.above.has_value());
    EXPECT_NEAR(v.above->field, I * CentreField(3, 3, 4.2), 1e-6);
    EXPECT_NEAR(v.above->where.x, 3, 0.01);
    EXPECT_FALSE(v.below.has_value());
  }
}

// The amplifier rows: the response, the current at 1 kHz and the voltage at
// 5 kHz against the rating given, each failing row with its remedy.
TEST(Verdict, TheDriveRowsAgainstTheRating) {
  const Polygon small = {{0, 0}, {2, 0}, {2, 3}, {0, 3}};
  const Map m = Synthesize(small, 1, 1.2, {-1, -1, 0.1, 41, 51}, nullptr);
  const Polygon loops[] = {small};
  lusrapp::DriveInput di;
  di.loops = {{60, std::nullopt, 1, 0}};
  di.inductance = {{109.2}};
  di.current = kHallCurrent;
  std::vector<lusrapp::Drive> drives = lusrapp::Drives(di);
  const lusrapp::Drive& d = drives.front();
  lusrapp::VerdictInput in;
  in.listening = m.View();
  in.loops = loops;
  in.drives = drives;
  auto row = [&](std::string_view name) {
    for (const auto& r : lusrapp::Judge(in).rows)
      if (r.criterion.rfind(name, 0) == 0) return r;
    return lusrapp::VerdictRow{};
  };
  const lusrapp::VerdictRow response = row("Frequentiekarakteristiek");
  EXPECT_EQ(response.status, Status::Fails);
  EXPECT_NE(
      response.remedy.find("serieweerstand van " + lusrapp::Number(*lusrapp::SeriesResistorFor(d, {}), 2)),
      std::string::npos)
      << response.remedy;
  // Without a rating nothing is judged; with one, either way.
  EXPECT_EQ(row("Versterker: stroom bij 1 kHz").status, Status::NotComputed);
  EXPECT_EQ(row("Versterker: spanning bij 5 kHz").status, Status::NotComputed);
  in.amplifier.maxCurrent = d.current400 * 1.01;
  in.amplifier.maxVoltage = d.voltage1k * 1.01;
  EXPECT_EQ(row("Versterker: stroom bij 1 kHz").status, Status::Meets);
  EXPECT_EQ(row("Versterker: spanning bij 5 kHz").status, Status::Meets);
  EXPECT_TRUE(row("Versterker: stroom bij 1 kHz").remedy.empty());
  in.amplifier.maxVoltage = d.voltage1k * 0.99;
  EXPECT_EQ(row("Versterker: stroom bij 1 kHz").status, Status::Fails);
  EXPECT_NE(row("Versterker: stroom bij 1 kHz").remedy.find(lusrapp::Number(d.voltage1k, 1) + " V eff."),
            std::string::npos);
  in.amplifier.maxVoltage = d.voltage5k * 0.99;
  EXPECT_EQ(row("Versterker: spanning bij 5 kHz").status, Status::Fails);
  // Every figure rms, and the peak beside it.
  EXPECT_NE(row("Versterker: stroom bij 1 kHz")
                .value.find(lusrapp::Number(d.current400, 2) + " A eff. (piek " +
                            lusrapp::Number(std::sqrt(2.0) * d.current400, 2)),
            std::string::npos);
  // A current amplifier: flat, so the response meets without a metal loss.
  di.amplifier.current = true;
  drives = lusrapp::Drives(di);
  in.drives = drives;
  in.amplifier.current = true;
  EXPECT_EQ(row("Frequentiekarakteristiek").status, Status::Meets);
}

TEST(Verdict, MeasuredOnSiteAndTheCounterField) {
  const Polygon seats = {{3, 3}, {7, 3}, {7, 17}, {3, 17}};
  const Map m = Synthesize(kHall, kHallCurrent, 1.2, kHallGrid, &seats);
  const Polygon loops[] = {kHall};
  lusrapp::VerdictInput in;
  in.listening = m.View();
  in.loops = loops;
  in.counterField = 7.5;
  const lusrapp::Verdict v = lusrapp::Judge(in);
  const lusrapp::VerdictRow& metal = v.rows[v.rows.size() - 2];
  const lusrapp::VerdictRow& noise = v.rows.back();
  EXPECT_EQ(metal.criterion, "Metaalverlies");
  EXPECT_EQ(metal.status, Status::NotComputed);
  EXPECT_NE(metal.note.find("tegenveld van 7,50 mA/m per A"), std::string::npos);
  EXPECT_EQ(noise.status, Status::NotComputed);
  EXPECT_FALSE(noise.note.empty());
  EXPECT_EQ(lusrapp::StatusText(Status::NotComputed), "niet berekend");
  EXPECT_EQ(lusrapp::StatusText(Status::Fails), "voldoet niet");
  EXPECT_EQ(lusrapp::StatusText(Status::Meets), "voldoet");
  // The value of the level row as the report prints it.
  EXPECT_EQ(v.rows[0].value, lusrapp::Number(v.listening.mean, 1) + " mA/m (+" +
                                 lusrapp::Number(20 * std::log10(v.listening.mean / 100), 1) + " dB)");
}

TEST(Verdict, Numbers) {
  // A Dutch document: decimal comma, a real minus sign, no "-0".
  EXPECT_EQ(lusrapp::Number(98.66, 1), "98,7");
  EXPECT_EQ(lusrapp::Number(-0.04, 1), "0,0");
  EXPECT_EQ(lusrapp::Number(-3.26, 1), "\u22123,3");
  EXPECT_EQ(lusrapp::Number(1005.4, 0), "1005");
  EXPECT_EQ(lusrapp::Number(std::nan(""), 2), "\u2013");
  EXPECT_NEAR(lusrapp::DecibelRe(400, 100), 12.04, 0.005);
}

}  // namespace
