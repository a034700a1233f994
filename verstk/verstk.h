// VERSTK: the amplifier side of an induction loop. From the loop current and
// circumference that LUSVELD logged it designs a voltage amplifier (windings,
// wire, correction resistor, matching transformer, corner-frequency filter)
// or checks a current amplifier, while the user steps windings, corner
// frequency and wire with single keys.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace verstk {

// The design tables: element 0 holds the last usable index.
constexpr int kWireCount = 12;      // LD
constexpr int kCornerCount = 11;    // LF
constexpr int kWindingCount = 101;  // LW

constexpr float kPi = 3.1415926f;

// The eleven parameters of the menu; defaults as the program starts.
struct Parameters {
  float reserve = 100;          // RES, % extra wattage
  float trafo = 2;              // TRAFO, 1 = with transformer, 2 = without
  float trafoLoss = 5;          // TLOSS, % wattage lost in the transformer
  float distance = 0;           // DIST, m between parallel conductors, 0 = not given
  float inductanceFactor = 1;   // LCF
  float resistanceFactor = 1;   // RCF
  float correction = 2;         // CORR, 1 = inside the amplifier, 2 = external filter
  float outputImpedance = 4;    // ZOUT, ohm
  float currentAmpVoltage = 13; // VC, V rms unloaded, current amplifier
  float amplifierPower = 42.25f;// PAMP, W, voltage amplifier
  float wait = 0;               // WAIT, s after each design step; negative = trace
};

// What ComputeLoopModel gives for one windings entry and wire.
struct LoopModel {
  float r = 0;   // ohm
  float l = 0;   // H
  float a = 0;   // mm2
  float d = 0;   // m, wire diameter
  float n = 1;   // turns in series
  float np = 1;  // conductors in parallel
  float as = 0;  // m, spacing in the inductance ("afstand")
  float ae = 0;  // m, effective spacing of the coupling
  float k = 0;   // coupling factor between turns
  float l1 = 0;  // H, one turn
};

// The last voltage design step, kept for the panel and the searches.
struct VoltageStep {
  float w = -2;  // windings entry LW(M)
  LoopModel model;
  float q = 0, qt = 0;               // current factors of the reserve (and the transformer loss)
  float xf = 0, s = 0, t = 0, rchulp = 0;
  float z1 = 0, z5 = 0, z1t = 0, z5t = 0;
  float fct = 0, fc = 0, pst = 0, ps = 0;
  float v1 = 0, v5 = 0, vn = 0, v1t = 0, v5t = 0, vnt = 0;
  float cct = 0, cc = 0;             // pF
  bool computed = false;             // holds the values of a whole step
};

// The last current design step.
struct CurrentStep {
  float w = -2;
  LoopModel model;
  float z1 = 0, z5 = 0, qr = 0, f3 = 0, z3 = 0, i4 = 0;
  float v1a = 0, v5a = 0, vna = 0, pwa = 0;
  float needed1k = 0, needed5k = 0, neededF3 = 0;     // A at VNA
  float offered1k = 0, offered5k = 0, offeredF3 = 0;  // A at VC
};

// Everything one run of the program holds.
struct Verstk {
  std::array<float, kWireCount + 1> ld{};      // mm2
  std::array<float, kCornerCount + 1> lf{};    // Hz
  std::array<float, kWindingCount + 1> lw{};   // windings entries
  float i1 = 0;  // A, nominal loop current for one turn
  float u = 0;   // m, circumference for one turn
  float hm = 0;  // m, measuring height (only shown)
  char kind = 'V';              // 'V' voltage amplifier, 'A' current amplifier
  bool logRead = false;         // the log gave all four numbers
  bool afterFailure = false;    // the start screen comes back after a numeric failure
  Parameters p;
  std::string bottomText;       // row 24 of the design screen
  bool menuEditing = false;     // the parameter menu edits (else it only shows)
  int okPolls = 0;              // polls of the "ok?" prompt, 0..500, kept between calls
  int m = 1, j = 1, g = kWireCount;  // indices into LW, LF, LD
  float va = 0;                 // V rms of the voltage amplifier at rated power
  int pass = 1;                 // of a voltage search
  VoltageStep vs;
  CurrentStep cs;
};

// A design computation gave no number (log or root of an invalid value,
// division by zero, overflow): the design is abandoned.
struct NumericFailure {};

// --- inputs, log and parameter menu ---

// Parameters and bottom text to their defaults, the three tables filled.
void InitialiseVerstk(Verstk& v);
// The first four numbers of "lusveld.log": checksum, I1, U, HM.
void ReadLoopLog(Verstk& v);
// Clears the screen and writes the seven banner rows.
void ShowBanner(con::Console& c);
// The start dialogue: loop values, amplifier kind, the menu; ends with the
// indices at their start values and a clear screen, ready for StartDesign.
void RunStartScreen(con::Console& c, Verstk& v);
// The menu of the eleven parameters and the bottom text, until "ok?" says j.
void RunParameterMenu(con::Console& c, Verstk& v);
// One menu field at column 44: shown, and typed over in edit mode (0 keeps it).
float EditNumberField(con::Console& c, Verstk& v, int row, std::string_view mask, float value);
// The bottom text typed over a bar of maxLength blocks, in edit mode.
std::string EditTextLine(con::Console& c, Verstk& v, int row, const std::string& text,
                         int maxLength);
// The blinking "ok? j/n" prompt; true for j, J, y, Y, o, O. e, q or Esc end the program.
bool AskOk(con::Console& c, Verstk& v);

// --- loop model ---

// R and L of the loop for windings entry LW(m) and wire LD(g).
LoopModel ComputeLoopModel(const Verstk& v, int m, int g);

// --- voltage amplifier ---

// One step: loop model, the design table, panel, correction area, trace.
void VoltageDesignStep(con::Console& c, Verstk& v, std::string_view label);
// The search with a matching transformer; fromStart runs its first step too.
void RunTransformerSearch(con::Console& c, Verstk& v, bool fromStart);
// The search for a directly connected amplifier; fromStart also limits M to 3.
void RunDirectSearch(con::Console& c, Verstk& v, bool fromStart);
void DrawTransformerPanel(con::Console& c, const Verstk& v);
void DrawDirectPanel(con::Console& c, const Verstk& v);
// Rows 14 to 22 for the corner frequency (Hz) and filter capacitor (pF).
void DrawCorrectionArea(con::Console& c, const Verstk& v, float corner, float capacitance);

// --- current amplifier ---

// One step of the current-amplifier check: rows 15 to 22, panel, trace, message.
void CurrentDesignStep(con::Console& c, Verstk& v);

// --- design loop ---

// The design for the present kind and TRAFO, from its start.
void StartDesign(con::Console& c, Verstk& v);
// What ended the key loop.
enum class LoopEnd { Stop, Begin };
// The adjustment keys until an end key or B.
LoopEnd RunKeyLoop(con::Console& c, Verstk& v);
// The trace rows (WAIT negative) and the wait of |WAIT| seconds.
void TraceStep(con::Console& c, const Verstk& v, std::string_view label);
// The whole program on a prepared state: start screen, design, keys.
void RunVerstk(con::Console& c, Verstk& v);
// RunVerstk on a fresh state with the log read, for main.
void RunVerstkMain(con::Console& c);

}  // namespace verstk
