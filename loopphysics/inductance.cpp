// SPDX-License-Identifier: GPL-3.0-or-later
// Neumann's formula over straight sides: M = mu0 / 4 pi * (u . v) * the double
// integral of 1 / r along both sides. Both integrals have closed forms: for
// parallel sides in the distance z along them, for crossing lines in the
// distances x, y from their crossing point (Grover's filament formulas).
#include "loopphysics/inductance.h"

#include <cmath>
#include <cstddef>

#include "loopphysics/constants.h"

namespace physics {
namespace {

constexpr double kMu0Over4PiMicro = 0.1;  // uH per m: mu0 / 4 pi = 1e-7 H/m
// Below this (m, or the sine of the angle) two sides count as on one line or
// parallel: far below any wire's radius.
constexpr double kCoincident = 1e-9;

double Dot(Vertex a, Vertex b) { return a.x * b.x + a.y * b.y; }
double Cross(Vertex a, Vertex b) { return a.x * b.y - a.y * b.x; }
Vertex Minus(Vertex a, Vertex b) { return {a.x - b.x, a.y - b.y}; }

// t ln t, continued to 0 at t = 0.
double XLogY(double x, double y) { return x == 0 ? 0 : x * std::log(y); }

// G with G'' = 1 / sqrt(z^2 + d^2). On one line (d = 0) the terms linear in
// |z| cancel over the four corners of sides that do not overlap.
double ParallelG(double z, double d) {
  if (d == 0) return XLogY(std::fabs(z), std::fabs(z));
  return z * std::asinh(z / d) - std::hypot(z, d);
}

// F with d2F / dx dy = 1 / r, r^2 = x^2 + y^2 - 2 x y c, c and s the cosine
// and sine of the angle. Where y - x c is negative, y - x c + r is written as
// x^2 s^2 / (r - (y - x c)): near a shared corner the sum would cancel to noise.
double CrossingF(double x, double y, double c, double s) {
  const double r = std::sqrt(std::fmax(0.0, x * x + y * y - 2 * x * y * c));
  auto term = [&](double a, double b) {
    const double lead = b - a * c;
    return XLogY(a, lead >= 0 ? lead + r : a * a * s * s / (r - lead));
  };
  return term(x, y) + term(y, x);
}

}  // namespace

double SideMutual(Vertex p0, Vertex p1, Vertex q0, Vertex q1, double runSpacing) {
  const Vertex dp = Minus(p1, p0);
  const Vertex dq = Minus(q1, q0);
  const double lp = std::hypot(dp.x, dp.y);
  const double lq = std::hypot(dq.x, dq.y);
  if (lp == 0 || lq == 0) return 0;
  const Vertex u{dp.x / lp, dp.y / lp};
  const Vertex v{dq.x / lq, dq.y / lq};
  const double c = Dot(u, v);
  const double s = Cross(u, v);
  if (std::fabs(s) < kCoincident) {
    // Parallel: q's corners at b0, b1 along u, at distance d from p's line;
    // dt signed along u carries the direction of q.
    const double b0 = Dot(Minus(q0, p0), u);
    const double b1 = Dot(Minus(q1, p0), u);
    double d = std::fabs(Cross(u, Minus(q0, p0)));
    if (d < kCoincident) {
      const double overlap = std::fmin(lp, std::fmax(b0, b1)) - std::fmax(0.0, std::fmin(b0, b1));
      d = overlap > kCoincident ? runSpacing : 0;
    }
    const double I = ParallelG(lp - b0, d) - ParallelG(lp - b1, d) - ParallelG(-b0, d) + ParallelG(-b1, d);
    return kMu0Over4PiMicro * I;
  }
  // The lines cross at O = p0 + t u; x along u, y along v measured from O.
  const double t = Cross(Minus(q0, p0), v) / s;
  const Vertex o{p0.x + t * u.x, p0.y + t * u.y};
  const double x0 = Dot(Minus(p0, o), u), x1 = Dot(Minus(p1, o), u);
  const double y0 = Dot(Minus(q0, o), v), y1 = Dot(Minus(q1, o), v);
  const double I =
      CrossingF(x1, y1, c, s) - CrossingF(x1, y0, c, s) - CrossingF(x0, y1, c, s) + CrossingF(x0, y0, c, s);
  return kMu0Over4PiMicro * c * I;
}

double SideSelf(double len, double a) {
  // Two filaments a apart along the same length: the wire's surface seen from its axis.
  return kMu0Over4PiMicro * 2 * (ParallelG(len, a) - ParallelG(0, a));
}

double MutualInductance(const Outline& a, const Outline& b, double runSpacing) {
  double m = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j)
      m += SideMutual(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()], runSpacing);
  return m;
}

double LoopInductance(const Outline& loop, double a, double runSpacing) {
  double l = 0;
  const std::size_t n = loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex p0 = loop[i], p1 = loop[(i + 1) % n];
    l += SideSelf(std::hypot(p1.x - p0.x, p1.y - p0.y), a);
    for (std::size_t j = 0; j < n; ++j)
      if (j != i) l += SideMutual(p0, p1, loop[j], loop[(j + 1) % n], runSpacing);
  }
  return l;
}

std::vector<std::vector<double>> InductanceMatrix(const std::vector<Outline>& loops, double a,
                                                  double runSpacing) {
  std::vector<std::vector<double>> m(loops.size(), std::vector<double>(loops.size()));
  for (std::size_t i = 0; i < loops.size(); ++i) {
    m[i][i] = LoopInductance(loops[i], a, runSpacing);
    for (std::size_t j = 0; j < i; ++j) m[i][j] = m[j][i] = MutualInductance(loops[i], loops[j], runSpacing);
  }
  return m;
}

double OutlineLength(const Outline& loop) {
  double len = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vertex d = Minus(loop[(i + 1) % loop.size()], loop[i]);
    len += std::hypot(d.x, d.y);
  }
  return len;
}

double CopperResistance(double length, double crossSection) {
  return static_cast<double>(kCopperResistivity) * length / crossSection;
}

}  // namespace physics
