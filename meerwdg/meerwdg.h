// MEERWDG: what changes when a rectangular loop is laid with one, two or
// three windings (series, parallel, one cable) or beside a neighbouring loop,
// for a voltage or a current amplifier, as a results table.
#pragma once
#include <string>

#include "console/screen.h"

namespace meerwdg {

enum class Amplifier { Voltage, Current };

// What the user chose at a key line.
enum class KeyChoice { GoOn, NewStart, Stop };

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

// Everything one results table is computed from.
struct TableInputs {
  float width = 0;         // m, W <= length
  float length = 0;        // m
  float coinciding = 0;    // m, C: alongside the neighbour; negative: opposite current
  float distance = 0;      // m, D to the neighbouring loop; 0 becomes twice the wire diameter
  float height = 0;        // m, measuring height
  float crossSection = 0;  // mm2
  float rcor = 0;          // ohm, correction resistance per winding
  float vmax = 0;          // V rms, largest output voltage of a current amplifier
  float spacing = 0;       // m, between neighbouring windings
  float current = 0;       // A, nominal loop current
};

// What MEERWDG keeps for the whole run (a new start keeps it all) and the
// values of the pass in progress.
struct Meerwdg {
  std::string previousAnswer;    // amplifier answer accepted last: "", "V" or "A"
  float measuringHeight = 1.2f;  // m
  float crossSection = 0.35f;    // mm2, last accepted wire
  float rcor = 0;                // ohm
  float vmax = 10;               // V
  bool spacingTyped = false;     // a spacing was typed since the last negative answer
  float spacing = 0;             // m, last accepted spacing (start: twice a 0.35 mm2 wire)
  float distance = 0;            // m, neighbour distance D
  Amplifier type = Amplifier::Voltage;
  float width = 0;       // m
  float length = 0;      // m
  float coinciding = 0;  // m
  float current = 0;     // A
  Meerwdg();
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
float CutOffFrequency(Amplifier type, float n, float Rlus, float Rcor, float Ltot, float I,
                      float Vmax);
// Field in mA/m that a current amplifier reaches at f = 1000 or 5000 Hz, at most 400.
float FieldAt(float f, float n, float Rlus, float Ltot, float I, float Vmax);
// Writes the results table of the amplifier type; only the neighbour distance
// may change. When the loop is too small for the wire, the neighbour leaves
// no positive inductance (1 + kn <= 0) or a value would not be finite,
// writes a message instead and returns false.
bool PrintResultTable(con::Console& c, Amplifier type, TableInputs& in);

// The whole program, until width 0 or Esc at a key line.
void RunMultiWinding(con::Console& c, Meerwdg& m);
// RunMultiWinding on a fresh state, for main.
void RunMultiWindingMain(con::Console& c);
// Clears the screen and writes the four lines of the opening box.
void ShowOpeningBox(con::Console& c);
// The screen left behind when the program ends.
void ShowClosingScreen(con::Console& c);
// The key line on row 24: Esc stops, S starts again, any other key goes on.
KeyChoice KeyLine(con::Console& c);

}  // namespace meerwdg
