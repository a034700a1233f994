// SPDX-License-Identifier: GPL-3.0-or-later
// The loop as the amplifier sees it: resistance, inductance and impedance of
// a loop outline of any shape, by MEERWDG's rules for a rectangular loop.
//
// MEERWDG's rules rest on a rectangle W x Len. A polygon is taken as the
// rectangle of the same perimeter and the same area (W + Len = P / 2,
// W Len = A); one rounder than a square has no such rectangle and is taken as
// the square of the same perimeter (where both rules meet). A rectangular loop
// thus gets exactly MEERWDG's figures, and the resistance is always that of
// the real wire length.
// - resistance: MEERWDG's WireData, copper 0.01717 ohm mm2/m over N windings;
// - inductance: WindingInductances (the two pairs of opposite sides as
//   two-wire lines, TwoWireInductance), windings in series laid as the cores
//   of one cable, every pair 2 d apart (MEERWDG's "serie in 1 kabel" rows,
//   ArrangementInductance for 1 to 3; beyond that the same rule for every pair);
// - impedance: LoopImpedance, R and L in series.
// Beside the rule, the inductance of the outline as it is laid (Neumann's
// formula over its sides, loopphysics/inductance.h): windings in one cable
// 2 d apart, a wire run twice along one line the same 2 d beside itself.
// Pure functions: no I/O.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/verdict/geometry.h"

namespace lusrapp {

struct ElectricalInput {
  double perimeter = 0;       // m, one winding round the outline
  double area = 0;            // m2, enclosed
  double crossSection = 1.5;  // mm2 (--draad)
  int windings = 1;           // in series (--windingen)
};

struct Impedance {
  double frequency = 0;  // Hz
  double ohm = 0;        // |Z|
};

struct Electrical {
  bool valid = false;
  std::string problem;                   // Dutch, when not valid
  double width = 0;                      // m, the rectangle the rules are applied to
  double length = 0;                     // m
  bool square = false;                   // the outline is rounder than a square
  double wireDiameter = 0;               // m
  double resistance = 0;                 // ohm, all windings: the wire's length, whatever the rule
  double singleInductance = 0;           // uH, one winding (L1)
  double mutualInductance = 0;           // uH, between two windings 2 d apart
  double inductance = 0;                 // uH, all windings
  std::array<Impedance, 3> impedance{};  // at 100 Hz, 1 kHz and 5 kHz
  double cutOff = 0;                     // Hz, where a voltage amplifier's current is 3 dB down

  // uH, all windings, the outline as laid; none without an outline.
  std::optional<double> exactInductance;
};

inline constexpr std::array<double, 3> kImpedanceFrequencies = {100, 1000, 5000};

// The outline as laid gives exactInductance; without it there is none.
Electrical LoopElectrical(const ElectricalInput& in, const Polygon& outline = {});

// The inductance matrix in uH of the loops as laid, each of the given
// windings of wire of crossSection mm2: self-inductances on the diagonal,
// mutual inductances (each loop's current in the direction of its corners) off it.
std::vector<std::vector<double>> LoopInductanceMatrix(const std::vector<Polygon>& loops, double crossSection,
                                                      int windings);

}  // namespace lusrapp
