// SPDX-License-Identifier: GPL-3.0-or-later
// The inductance of a loop as it is laid: Neumann's double integral over the
// straight sides of its outline, each pair of sides in closed form (straight
// filaments), each side's own partial inductance that of a round wire of the
// given radius without the internal term (as IEC 62489-1 Table B.1 computes
// loops). Every loop lies in one plane, the floor: two sides are parallel or
// their lines cross. Pure functions in double; no I/O.
#pragma once
#include <vector>

namespace physics {

struct Vertex {
  double x = 0;  // m
  double y = 0;  // m
};

// A closed outline: it closes from its last corner to its first.
using Outline = std::vector<Vertex>;

// Neumann's integral of two straight sides p0->p1 and q0->q1, in uH. A run
// that lies on the other's line and overlaps it is taken as a wire beside it,
// runSpacing apart (a wire laid twice along one line).
double SideMutual(Vertex p0, Vertex p1, Vertex q0, Vertex q1, double runSpacing);

// The partial self-inductance in uH of a straight round wire of length len and
// radius a (m), without the internal term.
double SideSelf(double len, double a);

// The self-inductance in uH of one winding round the outline, of round wire
// of radius a (m); runs twice along one line lie runSpacing apart.
double LoopInductance(const Outline& loop, double a, double runSpacing);

// The mutual inductance in uH of two outlines, each carrying its current in
// the direction of its corners.
double MutualInductance(const Outline& a, const Outline& b, double runSpacing);

// The inductance matrix in uH: self-inductances on the diagonal, mutual
// inductances off it.
std::vector<std::vector<double>> InductanceMatrix(const std::vector<Outline>& loops, double a,
                                                  double runSpacing);

// The length of the outline in m, and the resistance in ohm of copper wire of
// the given cross-section (mm2) along it.
double OutlineLength(const Outline& loop);
double CopperResistance(double length, double crossSection);

}  // namespace physics
