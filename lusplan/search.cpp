// SPDX-License-Identifier: GPL-3.0-or-later
// Candidates judged on a coarse grid and ranked by the goal.
#include "lusplan/search.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "fieldreport/design/designreport.h"
#include "fieldreport/verdict/verdict.h"

namespace lusplan {
namespace {

constexpr double kEqualShare = 1;  // percentage points

std::vector<lusveld::WireCorner> Corners(const Polygon& p) {
  std::vector<lusveld::WireCorner> c;
  for (const Point& q : p) c.push_back({q.x, q.y});
  c.push_back({p.front().x, p.front().y});
  return c;
}

// The -20 dB reach as the search ranks by it: along rays from the middle
// of the wires' box, the last point above the threshold (the field outside
// falls with the distance), at its distance from the nearest wire. Cheaper
// than the report's search along curves round the wire, whose figure the
// comparison prints.
double QuickReach(const lusrapp::PointField& seen, const std::vector<Polygon>& wires, double threshold) {
  const lusrapp::Box b = lusrapp::BoundingBox(wires);
  const Point c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  constexpr int kRays = 32, kSteps = 40, kHalvings = 20;
  constexpr double kNearest = 0.01;
  double reach = 0;
  for (int k = 0; k < kRays; ++k) {
    const double a = 2 * M_PI * k / kRays;
    const Point u{std::cos(a), std::sin(a)};
    // Where the ray leaves the box: beyond it no wire lies.
    const double tx = u.x > 1e-12 ? (b.xMax - c.x) / u.x : u.x < -1e-12 ? (b.xMin - c.x) / u.x : INFINITY;
    const double ty = u.y > 1e-12 ? (b.yMax - c.y) / u.y : u.y < -1e-12 ? (b.yMin - c.y) / u.y : INFINITY;
    const double out = std::min(tx, ty);
    auto at = [&](double d) { return Point{c.x + (out + d) * u.x, c.y + (out + d) * u.y}; };
    double last = -1, next = 0;
    for (int s = 0; s < kSteps; ++s) {
      const double d = kNearest * std::pow(lusrapp::kOverspillReach / kNearest, double(s) / (kSteps - 1));
      if (seen(at(d)) > threshold) {
        last = d;
        next = s + 1 < kSteps
                   ? kNearest * std::pow(lusrapp::kOverspillReach / kNearest, double(s + 1) / (kSteps - 1))
                   : 2 * lusrapp::kOverspillReach;
      }
    }
    if (last < 0) continue;
    double lo = last, hi = next;
    for (int h = 0; h < kHalvings && hi <= lusrapp::kOverspillReach; ++h) {
      const double mid = (lo + hi) / 2;
      (seen(at(mid)) > threshold ? lo : hi) = mid;
    }
    reach = std::max(reach, hi > lusrapp::kOverspillReach ? 2 * lusrapp::kOverspillReach
                                                          : lusrapp::DistanceToOutlines(wires, at(lo)));
  }
  return reach;
}

}  // namespace

std::vector<lusrapp::MapLoop> MapLoops(const Layout& l, double height) {
  std::vector<lusrapp::MapLoop> loops;
  for (std::size_t k = 0; k < l.channels.size(); ++k) {
    lusrapp::MapLoop m;
    const std::vector<lusveld::WireCorner> c = Corners(l.channels[k]);
    m.wire.Add(c);
    m.height = height;
    m.join = k == 0 ? lusrapp::Join::plus : lusrapp::Join::squares;
    loops.push_back(std::move(m));
  }
  return loops;
}

Score Evaluate(const Layout& l, const Hall& hall, const Settings& s) {
  Score score;
  for (const Polygon& w : l.channels) score.wire += WireLength(w);
  const lusrapp::Box seatBox = lusrapp::BoundingBox(hall.seats);
  lusrapp::MapGrid grid;
  double wouldBe = 0;
  if (!lusrapp::MakeGrid({seatBox.xMin, seatBox.xMax, seatBox.yMin, seatBox.yMax}, 0, s.coarseStep, grid,
                         wouldBe))
    return score;
  const std::vector<std::uint8_t> seats =
      lusrapp::InsideMask({grid.x0, grid.y0, grid.step, grid.nx, grid.ny}, hall.seats);
  const std::vector<lusrapp::MapLoop> loops = MapLoops(l, s.height);
  lusrapp::MapControl control;
  control.threads = s.threads;
  lusrapp::FineMap map;
  if (!lusrapp::ComputeFineMap(loops, seats, grid, control, map)) return score;
  lusrapp::CurrentSearch found;
  if (!lusrapp::FindMeanCurrent(map, true, {}, s.counterField, found)) return score;
  score.valid = true;
  score.current = found.current;
  std::size_t points = 0, good = 0;
  for (std::size_t p = 0; p < map.perAmpere.size(); ++p) {
    if (!map.seat[p]) continue;
    ++points;
    if (lusrapp::InBand(lusrapp::SeatField(map.perAmpere[p], found.current, s.counterField))) ++good;
  }
  score.share = lusrapp::ShownShare(good, points);
  const lusrapp::PointField seen = lusrapp::SeenAt(loops, found.current, s.counterField);
  score.reach = QuickReach(seen, l.channels, lusrapp::kNominalField / 10);
  if (s.neighbourLimit)
    for (const lusrapp::NeighbourArea& n : s.neighbours)
      if (lusrapp::HighestIn(seen, {n.x0, n.y0, n.x1, n.y1}).dB > *s.neighbourLimit) score.meets = false;
  if (s.floorLimit) {
    std::vector<Polygon> all = l.channels;
    all.insert(all.end(), hall.seats.begin(), hall.seats.end());
    const lusrapp::Box footprint = lusrapp::BoundingBox(all);
    for (const auto& [storey, above] : {std::pair{s.storeyAbove, true}, std::pair{s.storeyBelow, false}}) {
      if (!storey) continue;
      const lusrapp::PointField f =
          lusrapp::SeenAt(lusrapp::FloorLoops(loops, *storey, above), found.current, s.counterField);
      if (lusrapp::HighestIn(f, footprint).dB > *s.floorLimit) score.meets = false;
    }
  }
  return score;
}

bool Better(const Score& a, const Score& b, bool leastSpill) {
  if (a.valid != b.valid) return a.valid;
  if (a.meets != b.meets) return a.meets;
  if (leastSpill) {
    const bool ea = a.share >= kLowSpillShare, eb = b.share >= kLowSpillShare;
    if (ea != eb) return ea;
    if (!ea) return a.share > b.share;
    if (a.reach != b.reach) return a.reach < b.reach;
    return a.share > b.share;
  }
  if (std::fabs(a.share - b.share) >= kEqualShare) return a.share > b.share;
  if (a.reach != b.reach) return a.reach < b.reach;
  if (a.wire != b.wire) return a.wire < b.wire;
  return a.current < b.current;
}

std::optional<std::size_t> Best(const std::vector<Score>& scores, bool leastSpill) {
  if (scores.empty()) return std::nullopt;
  // Shares within one point of the best count as equal: the best share
  // first, then among those near it the rest of the goal.
  std::size_t top = 0;
  for (std::size_t k = 1; k < scores.size(); ++k)
    if (Better(scores[k], scores[top], leastSpill)) top = k;
  if (leastSpill) return top;
  std::size_t best = top;
  for (std::size_t k = 0; k < scores.size(); ++k) {
    const Score& s = scores[k];
    if (s.valid != scores[top].valid || s.meets != scores[top].meets) continue;
    if (scores[top].share - s.share >= kEqualShare) continue;
    Score a = s, b = scores[best];
    a.share = b.share = 0;  // equal shares: the rest of the goal decides
    if (Better(a, b, false)) best = k;
  }
  return best;
}

std::optional<Found> Search(Kind kind, const Hall& hall, const Settings& s, double leastInset,
                            std::string& whyNot) {
  std::vector<Layout> laid;
  std::vector<Score> scores;
  // The candidates one a thread: each map is small, so its own work stays on
  // that thread, where the parallel loops inside a map would only wait.
  auto judge = [&](const std::vector<Dimensions>& ds) {
    const std::size_t first = laid.size();
    for (const Dimensions& d : ds) {
      std::string why;
      const std::optional<Layout> l = LayOut(hall.walls, kind, d, why);
      if (l)
        laid.push_back(*l);
      else if (whyNot.empty())
        whyNot = why;
    }
    scores.resize(laid.size());
    Settings one = s;
    one.threads = 1;
    const long count = static_cast<long>(laid.size() - first);
#pragma omp parallel for schedule(dynamic, 1) num_threads(s.threads > 0 ? s.threads : omp_get_max_threads())
    for (long k = 0; k < count; ++k) scores[first + k] = Evaluate(laid[first + k], hall, one);
  };
  const std::vector<Dimensions> candidates = Candidates(kind, hall.walls, leastInset);
  if (candidates.empty()) {
    whyNot =
        TwoChannels(kind) || kind == Kind::array
            ? "de zaal is te klein voor elementen van minstens " +
                  lusrapp::Number((TwoChannels(kind) ? 2 : 1) * kLeastElement, 2) + " m " +
                  lusrapp::Number(leastInset, 2) + " m binnen de wanden"
            : "de zaal is te klein voor een lus " + lusrapp::Number(leastInset, 2) + " m binnen de wanden";
    return std::nullopt;
  }
  judge(candidates);
  if (laid.empty()) return std::nullopt;
  std::optional<std::size_t> best = Best(scores, kind == Kind::lowSpill);
  // Refined about the best where a dimension is continuous: the split line of
  // an acht and the inset of the perimeter, in steps half the coarse ones.
  const Dimensions d = laid[*best].dims;
  std::vector<Dimensions> finer;
  if (kind == Kind::eight)
    for (double ds : {-0.025, 0.025}) finer.push_back({d.inset, d.alongLong, d.split + ds, d.elements});
  if (kind == Kind::perimeter)
    for (double di : {0.25, -0.25})
      if (d.inset + di >= leastInset) finer.push_back({d.inset + di, d.alongLong, d.split, d.elements});
  judge(finer);
  best = Best(scores, kind == Kind::lowSpill);
  if (!scores[*best].valid) {
    whyNot = "geen stroom geeft gemiddeld 100 mA/m over de stoelen";
    return std::nullopt;
  }
  whyNot.clear();
  return Found{laid[*best], scores[*best]};
}

}  // namespace lusplan
