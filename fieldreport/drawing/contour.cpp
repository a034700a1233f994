// SPDX-License-Identifier: GPL-3.0-or-later
// Marching squares over the dB grid: the contour lines of the field picture.
#include <cmath>
#include <cstddef>
#include <vector>

#include "fieldreport/drawing/report.h"

namespace lusrapp {

namespace {

// Cell edges by side: 0 bottom, 1 right, 2 top, 3 left. Each case (corners
// at or above the level: bit 1 bottom-left, 2 bottom-right, 4 top-right,
// 8 top-left) crosses two sides per segment; -1 ends the list. The saddles 5
// and 10 are settled in the loop by the cell's mean.
constexpr int kSides[16][4] = {{-1, -1, -1, -1}, {3, 0, -1, -1},   {0, 1, -1, -1},   {3, 1, -1, -1},
                               {1, 2, -1, -1},   {-1, -1, -1, -1}, {0, 2, -1, -1},   {3, 2, -1, -1},
                               {2, 3, -1, -1},   {0, 2, -1, -1},   {-1, -1, -1, -1}, {1, 2, -1, -1},
                               {3, 1, -1, -1},   {0, 1, -1, -1},   {3, 0, -1, -1},   {-1, -1, -1, -1}};

struct Grid {
  const std::vector<float>& v;
  int nx, ny;
  double x0, y0, step;
  float level;

  // An edge's id: horizontal from node (i, j) to (i+1, j) is even, vertical
  // from (i, j) to (i, j+1) odd; two cells sharing an edge share its point.
  long EdgeId(int i, int j, int side) const {
    switch (side) {
      case 0: return 2L * (static_cast<long>(j) * nx + i);
      case 1: return 2L * (static_cast<long>(j) * nx + i + 1) + 1;
      case 2: return 2L * (static_cast<long>(j + 1) * nx + i);
      default: return 2L * (static_cast<long>(j) * nx + i) + 1;
    }
  }

  Point EdgePoint(long id) const {
    const long node = id / 2;
    const int i = static_cast<int>(node % nx), j = static_cast<int>(node / nx);
    const int i2 = (id % 2 == 0) ? i + 1 : i, j2 = (id % 2 == 0) ? j : j + 1;
    const float a = v[static_cast<std::size_t>(j) * nx + i], b = v[static_cast<std::size_t>(j2) * nx + i2];
    const double t = (static_cast<double>(level) - a) / (static_cast<double>(b) - a);
    return {x0 + (i + t * (i2 - i)) * step, y0 + (j + t * (j2 - j)) * step};
  }
};

}  // namespace

std::vector<Polyline> Contours(const std::vector<float>& v, int nx, int ny, double x0, double y0, double step,
                               float level) {
  std::vector<Polyline> lines;
  if (nx < 2 || ny < 2 || v.size() < static_cast<std::size_t>(nx) * ny) return lines;
  const Grid g{v, nx, ny, x0, y0, step, level};

  // The segments, each as its two edge ids.
  std::vector<long> seg;
  for (int j = 0; j + 1 < ny; ++j) {
    const float* lo = &v[static_cast<std::size_t>(j) * nx];
    const float* hi = lo + nx;
    for (int i = 0; i + 1 < nx; ++i) {
      const int c = (lo[i] >= level ? 1 : 0) | (lo[i + 1] >= level ? 2 : 0) | (hi[i + 1] >= level ? 4 : 0) |
                    (hi[i] >= level ? 8 : 0);
      if (c == 0 || c == 15) continue;
      auto add = [&](int s1, int s2) {
        seg.push_back(g.EdgeId(i, j, s1));
        seg.push_back(g.EdgeId(i, j, s2));
      };
      if (c == 5 || c == 10) {
        const bool middleIn = (lo[i] + lo[i + 1] + hi[i] + hi[i + 1]) * 0.25f >= level;
        // Inside middle: the two corners below the level are cut off; else those above.
        if ((c == 5) == middleIn) {
          add(0, 1);  // bottom-right corner
          add(2, 3);  // top-left corner
        } else {
          add(3, 0);  // bottom-left corner
          add(1, 2);  // top-right corner
        }
        continue;
      }
      add(kSides[c][0], kSides[c][1]);
    }
  }
  const std::size_t nseg = seg.size() / 2;
  if (nseg == 0) return lines;

  // Every edge point joins at most two segments.
  const std::size_t nedges = 2 * static_cast<std::size_t>(nx) * ny;
  std::vector<int> first(nedges, -1), second(nedges, -1);
  for (std::size_t s = 0; s < nseg; ++s)
    for (int k = 0; k < 2; ++k) {
      const long e = seg[2 * s + k];
      (first[e] < 0 ? first[e] : second[e]) = static_cast<int>(s);
    }
  auto other = [&](long e, int s) { return first[e] == s ? second[e] : first[e]; };

  std::vector<char> used(nseg, 0);
  std::vector<long> forward, backward;
  for (std::size_t s0 = 0; s0 < nseg; ++s0) {
    if (used[s0]) continue;
    used[s0] = 1;
    const long start = seg[2 * s0];
    forward.assign({start, seg[2 * s0 + 1]});
    backward.clear();
    bool closed = false;
    // Walk on from the second end, then back from the first.
    for (int s = static_cast<int>(s0);;) {
      const long e = forward.back();
      const int n = other(e, s);
      if (n < 0 || used[n]) break;
      used[n] = 1;
      const long next = seg[2 * n] == e ? seg[2 * n + 1] : seg[2 * n];
      forward.push_back(next);
      s = n;
      if (next == start) {
        closed = true;
        break;
      }
    }
    if (!closed)
      for (int s = static_cast<int>(s0);;) {
        const long e = backward.empty() ? start : backward.back();
        const int n = other(e, s);
        if (n < 0 || used[n]) break;
        used[n] = 1;
        backward.push_back(seg[2 * n] == e ? seg[2 * n + 1] : seg[2 * n]);
        s = n;
      }
    Polyline line;
    line.reserve(forward.size() + backward.size());
    for (auto it = backward.rbegin(); it != backward.rend(); ++it) line.push_back(g.EdgePoint(*it));
    for (long e : forward) line.push_back(g.EdgePoint(e));
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace lusrapp
