// SPDX-License-Identifier: GPL-3.0-or-later
// MEERWDG's rules without its screens: the field and nominal current of
// a rectangular loop, the wire, the inductances of one, two or three windings,
// the neighbouring loop, the cut-off frequency and the impedance. Pure
// functions in float; LUSRAPP's report applies the same rules.
#pragma once

namespace meerwdg {

enum class Amplifier { Voltage, Current };

// An arrangement n below this is three windings in parallel (1/3 counted with
// room for rounding).
constexpr float kThird = 1.0f / 2.9f;

// Pi as this program works with it: 4 atan 1 at float precision.
float Pi();

// The nominal current and the fields it rests on.
struct NominalCurrentResult {
  float current = 0;      // A: mean of side and centre field 100 mA/m, centre at least 50 sqrt 2
  float centreField = 0;  // mA/m per ampere, at the centre
  float sideField = 0;    // mA/m per ampere, one measuring height in from the long side
  float mean = 0;         // mA/m, mean of side and centre field at the current for 70.71 mA/m
};

// One winding of the chosen wire.
struct WireResult {
  float diameter = 0;    // m
  float resistance = 0;  // ohm (Rlus)
};

// Self- and mutual inductances of the windings.
struct WindingResult {
  float l1 = 0;   // uH, one winding
  float m = 0;    // uH, between neighbouring windings
  float m13 = 0;  // uH, between the first and the third winding
  float k = 0;    // coupling factor M / L1
};

// Vertical field in mA/m per ampere at height H above (x, y) inside the
// rectangle (0,0) (0,Len) (W,Len) (W,0): the sum of its four sides.
float RectangleField(float W, float Len, float H, float x, float y);
// The nominal current and the centre, side and mean fields behind it.
NominalCurrentResult NominalCurrent(float W, float Len, float H);
// Diameter and winding resistance of a wire of A mm2 around the loop.
WireResult WireData(float A, float W, float Len);
// Inductance in uH of two parallel wires of length P, a apart, diameter d (m).
float TwoWireInductance(float a, float P, float d);
// L1, M(spacing), M13 = M(outerSpacing) and k = M / L1 for the loop.
WindingResult WindingInductances(float W, float Len, float d, float spacing, float outerSpacing);
// Total inductance in uH of arrangement n (1, 2, 3 in series; 1/2, 1/3 in
// parallel), times 1 + kn for the neighbour.
float ArrangementInductance(float n, float L1, float M, float M13, float kn);
// The neighbour factor kn; a distance D of 0 becomes twice the wire diameter (D is changed).
float NeighbourFactor(float C, float& D, float W, float Len, float d);
// The -3 dB frequency in Hz of arrangement n.
float CutOffFrequency(Amplifier type, float n, float Rlus, float Rcor, float Ltot, float I, float Vmax);
// Magnitude in ohm of the impedance of resistance R (ohm) and inductance Ltot
// (uH) in series at f Hz.
float LoopImpedance(float f, float R, float Ltot);
// Field in mA/m that a current amplifier reaches at f = 1000 or 5000 Hz, at most 400.
float FieldAt(float f, float n, float Rlus, float Ltot, float I, float Vmax);

}  // namespace meerwdg
