// SPDX-License-Identifier: GPL-3.0-or-later
// VERSTK: the amplifier side of an induction loop. From the loop current and
// circumference that LUSVELD logged it designs a voltage amplifier (windings,
// wire, correction resistor, matching transformer, corner-frequency filter)
// or checks a current amplifier, while the user steps windings, corner
// frequency and wire with single keys.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "console/screen/screen.h"
#include "fieldengine/designlog.h"
#include "loopphysics/constants.h"

namespace verstk {

// The design tables: element 0 holds the last usable index.
constexpr int kWireCount = 12;      // LD
constexpr int kCornerCount = 11;    // LF
constexpr int kWindingCount = 101;  // LW

constexpr float kPi = physics::kVerstkPi;

// The eleven parameters of the menu; defaults as the program starts.
struct Parameters {
  float reserve = 100;            // RES, % extra wattage
  float trafo = 2;                // TRAFO, 1 = with transformer, 2 = without
  float trafoLoss = 5;            // TLOSS, % wattage lost in the transformer
  float distance = 0;             // DIST, m between parallel conductors, 0 = not given
  float inductanceFactor = 1;     // LCF
  float resistanceFactor = 1;     // RCF
  float correction = 2;           // CORR, 1 = inside the amplifier, 2 = external filter
  float outputImpedance = 4;      // ZOUT, ohm
  float currentAmpVoltage = 13;   // VC, V rms unloaded, current amplifier
  float amplifierPower = 42.25f;  // PAMP, W, voltage amplifier
  float wait = 0;                 // WAIT, s after each design step; negative = trace
};

// What ComputeLoopModel gives for one windings entry and wire.
struct LoopModel {
  float resistance = 0;          // ohm, Rlus
  float inductance = 0;          // H
  float wireArea = 0;            // mm2, cross-section
  float wireDiameter = 0;        // m
  float turns = 1;               // in series
  float parallelConductors = 1;  // 2 for two conductors side by side
  float spacing = 0;             // m, in the inductance; shown as "afstand"
  float effectiveSpacing = 0;    // m, of the coupling
  float coupling = 0;            // factor between turns
  float turnInductance = 0;      // H, one turn
};

// The last voltage design step, kept for the panel and the searches. "trafo"
// values belong to the design with a matching transformer, "direct" ones to
// the amplifier connected straight to the loop.
struct VoltageStep {
  float windings = -2;  // the windings entry: turns, or -2 for two parallel conductors
  LoopModel model;
  float reserveFactor = 0;       // on the current, from the reserve wattage
  float trafoReserveFactor = 0;  // the same with the transformer's loss added
  float cornerReactance = 0;     // ohm, of the loop at the wanted corner frequency
  float cornerCorrection = 0;    // ohm, series resistor that puts the corner there
  float trafoFactor = 0;         // the transformer is 1:(1/trafoFactor)
  float directCorrection = 0;    // ohm, the same raised until the amplifier sees its load
  float directImpedance1k = 0, directImpedance5k = 0;       // ohm, at 1000 and 5000 Hz
  float trafoImpedance1k = 0, trafoImpedance5k = 0;         // ohm, behind the transformer
  float trafoCorner = 0, directCorner = 0;                  // Hz, corner frequency
  float trafoCorrectionWatt = 0, directCorrectionWatt = 0;  // W, burnt in the resistor
  float directVoltage1k = 0, directVoltage5k = 0;           // V rms the amplifier must give
  float directVoltage = 0;                                  // V rms, the larger of the two
  float trafoVoltage1k = 0, trafoVoltage5k = 0;             // V rms, on the amplifier side
  float trafoVoltage = 0;                                   // V rms, the larger of the two
  float trafoCapacitance = 0, directCapacitance = 0;        // pF, Cc of the correction filter
  bool computed = false;                                    // holds the values of a whole step
};

// The last current design step.
struct CurrentStep {
  float windings = -2;  // the windings entry: turns, or -2 for two parallel conductors
  LoopModel model;
  float impedance1k = 0, impedance5k = 0;             // ohm, of the bare loop at 1000 and 5000 Hz
  float reservePowerFactor = 0;                       // on the power, from the reserve wattage
  float corner = 0;                                   // Hz, the amplifier's corner frequency
  float cornerImpedance = 0;                          // ohm, of the loop at the corner
  float turnCurrent400 = 0;                           // A rms per turn for 400 mA/m
  float voltage1k = 0, voltage5k = 0;                 // V rms needed at 1000 and 5000 Hz
  float neededVoltage = 0;                            // V rms, the larger of the two
  float offeredWatt = 0;                              // W of the amplifier at its voltage
  float needed1k = 0, needed5k = 0, neededF3 = 0;     // A rms at the needed voltage
  float offered1k = 0, offered5k = 0, offeredF3 = 0;  // A rms at the current amplifier's voltage
};

// Everything one run of the program holds.
struct Verstk {
  std::array<float, kWireCount + 1> wireAreas{};            // mm2, LD
  std::array<float, kCornerCount + 1> cornerFrequencies{};  // Hz, LF
  std::array<float, kWindingCount + 1> windingEntries{};    // LW
  float loopCurrent = 0;                                    // A, nominal loop current for one turn (100 mA/m)
  float circumference = 0;                                  // m, one turn round the loop
  float measuringHeight = 0;                                // m, only shown
  char kind = 'V';                                          // 'V' voltage amplifier, 'A' current amplifier
  bool logRead = false;                                     // the log gave all four numbers
  float logChecksum = 0;      // of the whole lusveld.log read; 0 once the loop values may have been typed
  bool afterFailure = false;  // the start screen comes back after a numeric failure
  Parameters p;
  std::string bottomText;      // row 24 of the design screen
  bool menuEditing = false;    // the parameter menu edits (else it only shows)
  int okPolls = 0;             // polls of the "ok?" prompt, 0..500, kept between calls
  int windingIndex = 1;        // into windingEntries (M)
  int cornerIndex = 1;         // into cornerFrequencies (J)
  int wireIndex = kWireCount;  // into wireAreas (G)
  float amplifierVoltage = 0;  // V rms of the voltage amplifier at rated power
  int pass = 1;                // of a voltage search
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
std::string EditTextLine(con::Console& c, Verstk& v, int row, const std::string& text, int maxLength);
// The blinking "ok? j/n" prompt; true for j, J, y, Y, o, O. e, q or Esc end the program.
bool AskOk(con::Console& c, Verstk& v);

// --- loop model ---

// R and L of the loop for a windings entry and a wire, both by index.
LoopModel ComputeLoopModel(const Verstk& v, int windingIndex, int wireIndex);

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

// --- design log ---

// The design the screen shows now, as verstk.log holds it.
lusveld::AmplifierDesign ShownDesign(const Verstk& v);
// Writes verstk.log in the working folder; a write that fails says so on row 24.
void WriteDesignLog(con::Console& c, const Verstk& v);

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
