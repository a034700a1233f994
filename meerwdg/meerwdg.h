// SPDX-License-Identifier: GPL-3.0-or-later
// MEERWDG: what changes when a rectangular loop is laid with one, two or
// three windings (series, parallel, one cable) or beside a neighbouring loop,
// for a voltage or a current amplifier, as a results table.
#pragma once
#include <string>

#include "console/screen/screen.h"
#include "loopphysics/meerwdg_rules.h"

namespace meerwdg {

// What the user chose at a key line.
enum class KeyChoice { GoOn, NewStart, Stop };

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
