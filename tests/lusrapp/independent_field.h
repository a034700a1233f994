// SPDX-License-Identifier: GPL-3.0-or-later
// Fields worked out without the kernel, for checking it: a straight wire by
// the angles to its ends (the textbook form), summed over a polygon, and a
// rectangle's closed form at its centre.
#pragma once
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace lusrapp_test {

// The vertical field in mA/m per ampere at (X, Y) and height h of the closed
// polygon through corners (the last closing back to the first), counted as
// the suite counts it: a clockwise polygon has a positive field inside.
inline double PolygonField(const std::vector<std::pair<double, double>>& corners, double X, double Y,
                           double h) {
  double sum = 0;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const auto [ax, ay] = corners[k];
    const auto [bx, by] = corners[(k + 1) % corners.size()];
    const double ux = bx - ax, uy = by - ay, L = std::hypot(ux, uy);
    if (L == 0) continue;
    // s: the foot of the perpendicular along the wire from A; d: the distance in the plane.
    const double s = ((X - ax) * ux + (Y - ay) * uy) / L;
    const double cross = (ux * (Y - ay) - uy * (X - ax)) / L;  // > 0: P left of A -> B
    const double d = std::fabs(cross), D2 = d * d + h * h;
    const double cos1 = s / std::sqrt(D2 + s * s), cos2 = (L - s) / std::sqrt(D2 + (L - s) * (L - s));
    const double H = (cos1 + cos2) * d / (4 * std::numbers::pi * D2);  // A/m, right-hand rule
    sum += cross > 0 ? H : -H;
  }
  return -1000 * sum;  // mA/m, clockwise positive
}

// A rectangle of half sides a and b at its centre, height h (mA/m per A):
// H = a b / (pi r) (1/(a^2 + h^2) + 1/(b^2 + h^2)), r = sqrt(a^2 + b^2 + h^2).
inline double RectangleCentreField(double a, double b, double h) {
  const double r = std::sqrt(a * a + b * b + h * h);
  return 1000 * a * b / (std::numbers::pi * r) * (1 / (a * a + h * h) + 1 / (b * b + h * h));
}

}  // namespace lusrapp_test
