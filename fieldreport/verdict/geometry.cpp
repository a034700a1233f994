// SPDX-License-Identifier: GPL-3.0-or-later
// Polygon size and inside tests for the design report.
#include "fieldreport/verdict/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace lusrapp {
namespace {

// The corners walked once round: a closing repeat of the first is dropped.
std::span<const Point> Walk(const Polygon& p) {
  std::size_t n = p.size();
  if (n > 1 && p.front().x == p.back().x && p.front().y == p.back().y) --n;
  return {p.data(), n};
}

double SegmentDistance(Point a, Point b, Point q) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(q.x - (a.x + t * dx), q.y - (a.y + t * dy));
}

}  // namespace

std::size_t CornerCount(const Polygon& p) { return Walk(p).size(); }

double Perimeter(const Polygon& p) {
  const auto c = Walk(p);
  double sum = 0;
  for (std::size_t k = 0; k < c.size(); ++k) {
    const Point a = c[k], b = c[(k + 1) % c.size()];
    sum += std::hypot(b.x - a.x, b.y - a.y);
  }
  return sum;
}

double Area(const Polygon& p) { return std::fabs(SignedArea(p)); }

double SignedArea(const Polygon& p) {
  const auto c = Walk(p);
  if (c.size() < 3) return 0;
  // Shoelace, counted from the first corner so that far-off coordinates lose nothing.
  double twice = 0;
  for (std::size_t k = 1; k + 1 < c.size(); ++k) {
    twice += (c[k].x - c[0].x) * (c[k + 1].y - c[0].y) - (c[k + 1].x - c[0].x) * (c[k].y - c[0].y);
  }
  return twice / 2;
}

Box BoundingBox(std::span<const Polygon> polygons) {
  Box b;
  bool first = true;
  for (const Polygon& p : polygons) {
    for (const Point& q : p) {
      if (first) {
        b = {q.x, q.y, q.x, q.y};
        first = false;
      }
      b.xMin = std::min(b.xMin, q.x);
      b.yMin = std::min(b.yMin, q.y);
      b.xMax = std::max(b.xMax, q.x);
      b.yMax = std::max(b.yMax, q.y);
    }
  }
  return b;
}

bool IsSimple(const Polygon& p) {
  const std::size_t n = CornerCount(p);
  if (n < 3) return false;
  auto cross = [](Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Whether closed segments ab and cd share a point.
  auto meet = [&](Point a, Point b, Point c, Point d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto on = [](Point o, Point q, Point r, double c) {  // r on segment oq, given collinear
      return c == 0 && std::min(o.x, q.x) <= r.x && r.x <= std::max(o.x, q.x) && std::min(o.y, q.y) <= r.y &&
             r.y <= std::max(o.y, q.y);
    };
    return on(c, d, a, d1) || on(c, d, b, d2) || on(a, b, c, d3) || on(a, b, d, d4);
  };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const Point a = p[i], b = p[(i + 1) % n], c = p[j], d = p[(j + 1) % n];
      const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
      if (!neighbours) {
        if (meet(a, b, c, d)) return false;
        continue;
      }
      // Neighbours share one corner; they may not fold back along each other.
      const Point shared = j == i + 1 ? b : a, far1 = j == i + 1 ? a : b, far2 = j == i + 1 ? d : c;
      if (cross(shared, far1, far2) == 0 &&
          (far1.x - shared.x) * (far2.x - shared.x) + (far1.y - shared.y) * (far2.y - shared.y) > 0)
        return false;
    }
  return true;
}

bool EnclosesSomething(const Polygon& p) {
  // The winding number steps, across a piece of side, by the sides running
  // over that piece (each +1 or -1 by its direction), and is 0 far away; so it
  // is 0 everywhere exactly when every piece of every side is run over as
  // often one way as the other.
  const auto c = Walk(p);
  const std::size_t n = c.size();
  double scale = 1;
  for (const Point& q : c) scale = std::max({scale, std::fabs(q.x), std::fabs(q.y)});
  const double tolerance = 1e-6 * scale;
  std::vector<std::pair<double, int>> steps;  // along the side: where the count changes, by how much
  for (std::size_t k = 0; k < n; ++k) {
    const Point a = c[k], b = c[(k + 1) % n];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length <= tolerance) continue;
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    steps.clear();
    for (std::size_t m = 0; m < n; ++m) {
      const Point p0 = c[m], p1 = c[(m + 1) % n];
      auto across = [&](Point q) { return ux * (q.y - a.y) - uy * (q.x - a.x); };
      if (std::fabs(across(p0)) > tolerance || std::fabs(across(p1)) > tolerance) continue;
      const double s0 = ux * (p0.x - a.x) + uy * (p0.y - a.y), s1 = ux * (p1.x - a.x) + uy * (p1.y - a.y);
      if (std::fabs(s1 - s0) <= tolerance) continue;
      const int way = s1 > s0 ? 1 : -1;
      steps.push_back({std::min(s0, s1), way});
      steps.push_back({std::max(s0, s1), -way});
    }
    std::sort(steps.begin(), steps.end());
    int count = 0;
    double from = 0;
    for (const auto& [at, change] : steps) {
      // A piece of this side run over more one way than the other.
      if (count != 0 && std::min(at, length) - std::max(from, 0.0) > tolerance) return true;
      count += change;
      from = at;
    }
  }
  return false;
}

OutlineFigures DescribeOutline(const Polygon& p) {
  OutlineFigures f;
  f.box = BoundingBox(std::span<const Polygon>(&p, 1));
  f.perimeter = Perimeter(p);
  f.area = Area(p);
  f.corners = static_cast<int>(CornerCount(p));
  return f;
}

SeatFigures DescribeSeats(std::span<const Polygon> seats) {
  SeatFigures f;
  for (const Polygon& s : seats) {
    if (CornerCount(s) < 3) continue;  // a seat area of fewer corners holds no seat
    ++f.count;
    f.area += Area(s);
  }
  return f;
}

bool Inside(const Polygon& p, Point q) {
  const auto c = Walk(p);
  int winding = 0;
  for (std::size_t k = 0, prev = c.size() - 1; k < c.size(); prev = k++) {
    const Point a = c[prev], b = c[k];
    if ((a.y > q.y) != (b.y > q.y)) {
      const double x = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (q.x < x) winding += b.y > a.y ? 1 : -1;
    }
  }
  return winding != 0;
}

double DistanceToOutlines(std::span<const Polygon> polygons, Point q) {
  double best = std::numeric_limits<double>::infinity();
  for (const Polygon& p : polygons) {
    const auto c = Walk(p);
    for (std::size_t k = 0; k < c.size(); ++k) {
      best = std::min(best, SegmentDistance(c[k], c[(k + 1) % c.size()], q));
    }
  }
  return best;
}

std::vector<std::uint8_t> InsideMask(const GridPlace& grid, std::span<const Polygon> polygons) {
  std::vector<std::uint8_t> mask(grid.nx * grid.ny, 0);
  if (grid.nx == 0 || grid.step <= 0) return mask;
#pragma omp parallel
  {
    std::vector<std::pair<double, int>> crossings;  // where a side crosses the row, and its way
#pragma omp for schedule(static)
    for (std::size_t j = 0; j < grid.ny; ++j) {
      const double y = grid.y0 + j * grid.step;
      std::uint8_t* row = mask.data() + j * grid.nx;
      // Points with from <= x < to.
      auto fill = [&](double from, double to) {
        long i0 = static_cast<long>(std::ceil((from - grid.x0) / grid.step));
        long i1 = static_cast<long>(std::ceil((to - grid.x0) / grid.step)) - 1;
        // Rounding in the division must not move a point across a crossing.
        if (i0 > 0 && grid.x0 + (i0 - 1) * grid.step >= from) --i0;
        if (i0 >= 0 && i0 < static_cast<long>(grid.nx) && grid.x0 + i0 * grid.step < from) ++i0;
        if (i1 + 1 < static_cast<long>(grid.nx) && i1 + 1 >= 0 && grid.x0 + (i1 + 1) * grid.step < to) ++i1;
        if (i1 >= 0 && i1 < static_cast<long>(grid.nx) && grid.x0 + i1 * grid.step >= to) --i1;
        i0 = std::max(i0, 0L);
        i1 = std::min(i1, static_cast<long>(grid.nx) - 1);
        for (long i = i0; i <= i1; ++i) row[i] = 1;
      };
      for (const Polygon& p : polygons) {
        const auto c = Walk(p);
        crossings.clear();
        // The same crossing rule as Inside: a point is inside when the sides
        // crossing the row to its right do not cancel by their ways.
        for (std::size_t k = 0, prev = c.size() - 1; k < c.size(); prev = k++) {
          const Point a = c[prev], b = c[k];
          if ((a.y > y) != (b.y > y))
            crossings.push_back({a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
          winding += crossings[k].second;
          if (winding != 0) fill(crossings[k].first, crossings[k + 1].first);
        }
      }
    }
  }
  return mask;
}

}  // namespace lusrapp
