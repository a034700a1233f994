// SPDX-License-Identifier: GPL-3.0-or-later
// The voltage-amplifier design: a correction resistor in series puts the
// loop's corner frequency where the user wants it; the amplifier drives the
// loop directly or through a matching transformer, and a treble filter in
// front of it makes up for a corner below 5000 Hz.
#include <cmath>
#include <string>
#include <string_view>

#include "console/screen/screen.h"
#include "verstk/screenrows.h"
#include "verstk/verstk.h"

namespace verstk {
namespace {

constexpr float kSupplyDrop = 3;               // V, VDROP
constexpr float kPeakFactor = 2.83f;           // supply volts per rms volt (2 x sqrt 2)
constexpr float kNoCorrection = 5000;          // Hz, from here no correction filter
constexpr float kFilterCapacitance = 3183.1f;  // pF x Hz / 5000 for 10 kohm
// The limits are each other's reciprocals (1 / 0.917 = 1.0905), so a factor and its inverse get
// the same verdict.
constexpr float kTrafoLow = 0.917f;
constexpr float kTrafoHigh = 1.0905f;

constexpr std::string_view kPanelTop =
    "          ╔═════════════════════════════════════════════════════════╗          ";
constexpr std::string_view kPanelSeparator =
    "          ╠═════════════════════════════════════════════════════════╣          ";
// The # fields are filled from left to right by the value lists in DrawPanel; moving a field here
// means reordering the values there.
constexpr std::string_view kPanelRow4 =
    "          ║###.# ohm versterker####.# Weff      kantelfreq###### Hz ║          ";
constexpr std::string_view kPanelRow5 =
    "          ║ incl ###% reserve watt        ##.##mm2  afstand #.## m  ║          ";
constexpr std::string_view kPanelRow6 =
    "          ║ SPANNINGS-                        ┌──^──────────v─────┐ ║          ";
constexpr std::string_view kPanelRow11 =
    "          ║   │ │   ###.## Aeff   (400mA/m)   │└─────────────────┘│ ║          ";
constexpr std::string_view kPanelRow12 =
    "          ║  ingang ###.## Veff(max ###.##)   └───Rlus──────L─────┘ ║          ";
constexpr std::string_view kPanelRow13 =
    "          ║          ##.## Aeff   (100mA/m)   ###.## ohm  #####.#µH ║          ";
constexpr std::string_view kPanelBottom =
    "          ╚═════════════════════════════════════════════════════════╝          ";

constexpr std::string_view kTrafoRow2 =
    "          ║ SPANN.VERSTERKER,TRAFO,CORRECTIEWEERSTAND,RINGLEIDING   ║          ";
constexpr std::string_view kTrafoRow7 =
    "          ║ VERSTERKER TRAFO   CORR.WEERSTAND │┌────────────^────┐│ ║          ";
// Four fields, against three in kDirectRow8, which has no transformer ratio; each Draw function
// passes a list of matching length.
constexpr std::string_view kTrafoRow8 =
    "          ║ ┌────────┐1:#.## ###.## ohm ### W ││MEETHOOGTE##.## m││ ║          ";
constexpr std::string_view kTrafoRow9 =
    "          ║ │#### V==│─>─▒▒▒──────▒▒▒▒▒▒▒▒────││### wdg          ││ ║          ";
constexpr std::string_view kTrafoRow10 =
    "          ║ └────────┘─v─▒▒▒──────────────────│┤omtrek 1x ###.# m││ ║          ";

constexpr std::string_view kDirectRow2 =
    "          ║ SPANN.VERSTERKER,      CORRECTIEWEERSTAND,RINGLEIDING   ║          ";
constexpr std::string_view kDirectRow7 =
    "          ║ VERSTERKER         CORR.WEERSTAND │┌────────────^────┐│ ║          ";
constexpr std::string_view kDirectRow8 =
    "          ║ ┌────────┐       ###.## ohm ### W ││MEETHOOGTE##.## m││ ║          ";
constexpr std::string_view kDirectRow9 =
    "          ║ │#### V==│─>──────────▒▒▒▒▒▒▒▒────││### wdg          ││ ║          ";
constexpr std::string_view kDirectRow10 =
    "          ║ └────────┘─v──────────────────────│┤omtrek 1x ###.# m││ ║          ";

constexpr int kConnectionRow = 9;
// The first of ten blanks behind "### wdg" in row 9, so the nine characters of " parallel" stay
// inside the frame.
constexpr int kConnectionColumn = 56;
constexpr std::string_view kParallel = " parallel";
constexpr std::string_view kSeries = " serie";

constexpr std::string_view kInternalCorrection =
    "Spanningsversterker met interne kantelpuntcorrectie voor ##### Hz";
// Element k goes to row 14 + k, so the first border replaces the panel's bottom border. Elements 1
// and 2 hold the number fields; DrawCorrectionArea picks them by index.
constexpr std::array<std::string_view, 8> kFilter = {
    "          ╔═════════════════════════════════════════════════════════╗          ",
    "          ║KANTELFREQUENTIECORRECTIEFILTER 6 dB/okt vanaf###### Hz  ║          ",
    "          ║ Van  o─┬────┬──║║──┬──────┬─>─o Naar 600ohm  Cc=##### pF║          ",
    "          ║ 600 ohm▒    │  Cc  │      ▒     of 100k ohm  Cc mag 41 %║          ",
    "          ║ lijn-  ▒680 └─▒▒▒▒─┘10kohm▒330  micr.ingang   meer zijn.║          ",
    "          ║ uitg.o─┴──────────────────┴─>─o spann.verst.            ║          ",
    "          ║   De 330 ohm mag kleiner bij te grote uitgangsspanning. ║          ",
    "          ╚═════════════════════════════════════════════════════════╝          ",
};

constexpr std::string_view kNoTrafo = "DIT MAG ZONDER TRAFO 0.9170<1:T<1.0905";
// Padded to 79 characters, so that it covers whatever frame row stands on the message row.
constexpr std::string_view kTooSmall =
    "Versterker te klein: meer watt(menu P) of  f  of  w of draadafstand(menu P).   ";
constexpr int kMessageRow = 21;
constexpr int kRowWidth = 79;

// One panel row at column 1, ended by a line end.
void PanelRow(con::Console& c, int row, std::string_view mask,
              std::initializer_list<con::UsingValue> values = {}) {
  // A row without values is written literally, not read as a mask.
  if (values.size() == 0) {
    WriteAt(c, row, 1, mask);
  } else {
    WriteUsingAt(c, row, 1, mask, values);
  }
  con::EndLine(c);
}

// A NaN in second would get lost here, as the comparison is then false; RequireFinite therefore
// has to see both inputs and not just the result.
float Larger(float first, float second) { return second > first ? second : first; }

// The rows of a panel that differ between the two designs.
struct PanelRows {
  // Filled by position in the two Draw functions, so the order counts.
  std::string_view row2, row7, row8, row9, row10;
};

// The 14 rows from row 1 down; rows 8 to 10 take their values from the caller.
void DrawPanel(con::Console& c, const Verstk& v, const PanelRows& rows, float wattage, float corner,
               float reserve, std::initializer_list<con::UsingValue> row8, float current400, float voltage,
               float current100) {
  const LoopModel& lm = v.vs.model;
  PanelRow(c, 1, kPanelTop);
  PanelRow(c, 2, rows.row2);
  PanelRow(c, 3, kPanelSeparator);
  PanelRow(c, 4, kPanelRow4, {v.p.outputImpedance, wattage, corner});
  PanelRow(c, 5, kPanelRow5, {reserve, lm.wireArea, lm.spacing});
  PanelRow(c, 6, kPanelRow6);
  PanelRow(c, 7, rows.row7);
  PanelRow(c, 8, rows.row8, row8);
  // Supply voltage: 13 V rms gives 2.83 x 13 + 3 = 39.79 V. The absolute value turns the entry -2,
  // two parallel conductors, into a count of 2.
  PanelRow(c, 9, rows.row9, {kPeakFactor * v.amplifierVoltage + kSupplyDrop, std::fabs(v.vs.windings)});
  PanelRow(c, 10, rows.row10, {v.circumference});
  PanelRow(c, 11, kPanelRow11, {current400});
  PanelRow(c, 12, kPanelRow12, {voltage, v.amplifierVoltage});
  PanelRow(c, 13, kPanelRow13, {current100, lm.resistance, lm.inductance * 1000000.0f});
  PanelRow(c, 14, kPanelBottom);
}

void ConnectionNote(con::Console& c, const VoltageStep& vs) {
  if (vs.windings <= -2) {
    WriteAt(c, kConnectionRow, kConnectionColumn, kParallel);
  } else if (vs.windings >= 2) {
    WriteAt(c, kConnectionRow, kConnectionColumn, kSeries);
  }
}

// The loop model and every value of the step, each from those above it.
void ComputeVoltageStep(Verstk& v) {
  // Worked out on a copy: a step that fails leaves the last good one in place.
  VoltageStep s = v.vs;
  const Parameters& p = v.p;
  // Throws unless R and L are both positive, which keeps the divisions by r + correction and by
  // twoPiL below away from zero.
  s.model = ComputeLoopModel(v, v.windingIndex, v.wireIndex);
  const float r = s.model.resistance, l = s.model.inductance, n = s.model.turns;
  const float twoPiL = 2 * kPi * l;
  // Power goes with the square of the current, so 100 % extra wattage is a factor sqrt(2) = 1.414
  // on the current.
  s.reserveFactor = std::sqrt(1 + p.reserve / 100);
  s.trafoReserveFactor = std::sqrt(1 + (p.trafoLoss + p.reserve) / 100);
  s.cornerReactance = 2 * kPi * v.cornerFrequencies[v.cornerIndex] * l;
  // The corner lies where resistance equals reactance. For 100 µH at 5000 Hz the reactance is 3.14
  // ohm, so a loop of 1 ohm needs 2.14 ohm more; a loop with enough resistance of its own gets 0.
  s.cornerCorrection = s.cornerReactance > r ? s.cornerReactance - r : 0;
  // Impedance goes with the square of the ratio: a 4 ohm amplifier on a 1 ohm load gives 2, shown
  // as 1:0.50.
  s.trafoFactor = std::sqrt(p.outputImpedance / (r + s.cornerCorrection));
  // Without a transformer the total must reach the output impedance. With 1 + 2.14 ohm on a 4 ohm
  // amplifier the resistor becomes 3 ohm, which lifts the corner from 5000 to about 6366 Hz.
  s.directCorrection =
      r + s.cornerCorrection < p.outputImpedance ? p.outputImpedance - r : s.cornerCorrection;
  const float x1 = 2 * kPi * 1000 * l, x5 = 2 * kPi * 5000 * l;
  s.directImpedance1k = std::sqrt((r + s.directCorrection) * (r + s.directCorrection) + x1 * x1);
  s.directImpedance5k = std::sqrt((r + s.directCorrection) * (r + s.directCorrection) + x5 * x5);
  s.trafoImpedance1k = std::sqrt((r + s.cornerCorrection) * (r + s.cornerCorrection) + x1 * x1);
  s.trafoImpedance5k = std::sqrt((r + s.cornerCorrection) * (r + s.cornerCorrection) + x5 * x5);
  s.trafoCorner = (s.cornerCorrection + r) / twoPiL;
  s.directCorner = (s.directCorrection + r) / twoPiL;
  // loopCurrent belongs to 100 mA/m and one turn, hence times 4 for 400 mA/m and divided by the
  // turns: 2 A with two turns and factor 1.414 gives 5.66 A. Parallel conductors count as one
  // turn.
  const float i400 = s.reserveFactor * 4 * v.loopCurrent / n;
  s.trafoCorrectionWatt = i400 * i400 * s.cornerCorrection;
  s.directCorrectionWatt = i400 * i400 * s.directCorrection;
  s.directVoltage1k = s.reserveFactor * s.directImpedance1k * 4 * v.loopCurrent / n;
  // At 5000 Hz 0.707 of the nominal current is asked, against 4 times at 1000 Hz, so the impedance
  // would have to rise more than 5.66 times for this value to be the larger.
  s.directVoltage5k = s.reserveFactor * s.directImpedance5k * 0.707f * v.loopCurrent / n;
  s.directVoltage = Larger(s.directVoltage1k, s.directVoltage5k);
  // The factor carries the loop's voltage to the amplifier side; the panel divides the current by
  // the same factor.
  s.trafoVoltage1k = s.trafoFactor * s.trafoReserveFactor * s.trafoImpedance1k * 4 * v.loopCurrent / n;
  s.trafoVoltage5k = s.trafoFactor * s.trafoReserveFactor * s.trafoImpedance5k * 0.707f * v.loopCurrent / n;
  s.trafoVoltage = Larger(s.trafoVoltage1k, s.trafoVoltage5k);
  // Inversely proportional to the corner: 3183.1 pF at 5000 Hz, 6366.2 pF at 2500 Hz.
  s.trafoCapacitance = 5000 * (kFilterCapacitance / s.trafoCorner);
  s.directCapacitance = 5000 * (kFilterCapacitance / s.directCorner);
  RequireFinite({s.reserveFactor,       s.trafoReserveFactor,   s.cornerReactance,   s.cornerCorrection,
                 s.trafoFactor,         s.directCorrection,     s.directImpedance1k, s.directImpedance5k,
                 s.trafoImpedance1k,    s.trafoImpedance5k,     s.trafoCorner,       s.directCorner,
                 s.trafoCorrectionWatt, s.directCorrectionWatt, s.directVoltage1k,   s.directVoltage5k,
                 s.directVoltage,       s.trafoVoltage1k,       s.trafoVoltage5k,    s.trafoVoltage,
                 s.trafoCapacitance,    s.directCapacitance});
  // The panel multiplies these again; they must stay numbers too.
  RequireFinite({s.trafoReserveFactor * v.amplifierVoltage * (4 * v.loopCurrent / s.trafoFactor) / n,
                 s.reserveFactor * v.amplifierVoltage * 4 * v.loopCurrent / n});
  // Set after the checks have passed, because this flag is what allows Esc to skip a later step.
  s.computed = true;
  v.vs = s;
}

// The bare loop's own corner frequency.
float LoopCorner(const LoopModel& lm) { return lm.resistance / (2 * kPi * lm.inductance); }

// The parameter is a float from the menu; any value other than exactly 1 means a direct
// connection.
bool TransformerDesign(const Verstk& v) { return v.p.trafo == 1; }

void TooSmallMessage(con::Console& c) { WriteAt(c, kMessageRow, 1, kTooSmall); }

}  // namespace

void DrawTransformerPanel(con::Console& c, const Verstk& v) {
  const VoltageStep& s = v.vs;
  const float n = s.model.turns;
  // The currents and wattage here are on the amplifier side, so the loop current is divided by the
  // factor: 8 A in the loop at factor 2 is 4 A here, before the reserve.
  DrawPanel(c, v, {kTrafoRow2, kTrafoRow7, kTrafoRow8, kTrafoRow9, kTrafoRow10},
            s.trafoReserveFactor * v.amplifierVoltage * (4 * v.loopCurrent / s.trafoFactor) / n,
            s.trafoCorner, v.p.trafoLoss + v.p.reserve,
            {1 / s.trafoFactor, s.cornerCorrection, s.trafoCorrectionWatt, v.measuringHeight},
            (4 * v.loopCurrent / s.trafoFactor) * s.trafoReserveFactor / n, s.trafoVoltage,
            (v.loopCurrent / s.trafoFactor) * s.trafoReserveFactor / n);
  // Must follow DrawPanel, whose row 9 writes blanks over this spot.
  ConnectionNote(c, s);
}

void DrawDirectPanel(con::Console& c, const Verstk& v) {
  const VoltageStep& s = v.vs;
  const float n = s.model.turns;
  DrawPanel(c, v, {kDirectRow2, kDirectRow7, kDirectRow8, kDirectRow9, kDirectRow10},
            s.reserveFactor * v.amplifierVoltage * 4 * v.loopCurrent / n, s.directCorner, v.p.reserve,
            {s.directCorrection, s.directCorrectionWatt, v.measuringHeight},
            s.reserveFactor * 4 * v.loopCurrent / n, s.directVoltage, s.reserveFactor * v.loopCurrent / n);
  ConnectionNote(c, s);
}

void DrawCorrectionArea(con::Console& c, const Verstk& v, float corner, float capacitance) {
  // Judged in whole hertz, as the panel shows it: a corner set to 5000 Hz can
  // come out of the float arithmetic as 4999.9995 and needs no filter.
  const bool needsCorrection = std::nearbyint(corner) < kNoCorrection;
  if (!needsCorrection || v.p.correction == 1) {
    // Also clears an old filter drawing or message; row 14 stays, being the panel's bottom border.
    for (int row = 15; row <= 22; ++row) BlankAt(c, row, 1, kRowWidth);
    if (needsCorrection) {
      WriteUsingAt(c, 20, 1, kInternalCorrection, {corner});
      con::EndLine(c);
    }
    return;
  }
  // The filter fills rows 14 to 21, so row 22 is what could still show older text.
  BlankAt(c, 22, 1, kRowWidth);
  for (std::size_t k = 0; k < kFilter.size(); ++k) {
    int row = 14 + static_cast<int>(k);
    if (k == 1) {
      PanelRow(c, row, kFilter[k], {corner});
    } else if (k == 2) {
      PanelRow(c, row, kFilter[k], {capacitance});
    } else {
      PanelRow(c, row, kFilter[k]);
    }
  }
}

void VoltageDesignStep(con::Console& c, Verstk& v, std::string_view label) {
  VoltageStep& s = v.vs;
  // ComputeVoltageStep copies v.vs and does not fill in the windings itself, so they are set
  // first. The model fields are set for a skipped step, whose panel then shows the present
  // windings and wire beside the older results.
  s.windings = v.windingEntries[v.windingIndex];
  s.model.wireArea = v.wireAreas[v.wireIndex];
  s.model.turns = s.windings >= 1 ? s.windings : 1;
  s.model.parallelConductors = s.windings >= 1 ? 1 : -s.windings;
  s.model.spacing = s.windings != 1 ? v.p.distance : 0;
  // A key typed during a search is taken here; Esc skips this step's sums.
  // The very first step has nothing to fall back on and is worked out anyway.
  bool skip = con::InKey(c) == con::kEsc && s.computed;
  if (!skip) ComputeVoltageStep(v);
  if (TransformerDesign(v)) {
    DrawTransformerPanel(c, v);
    DrawCorrectionArea(c, v, s.trafoCorner, s.trafoCapacitance);
  } else {
    DrawDirectPanel(c, v);
    DrawCorrectionArea(c, v, s.directCorner, s.directCapacitance);
  }
  TraceStep(c, v, label);
}

void RunTransformerSearch(con::Console& c, Verstk& v, bool fromStart) {
  if (fromStart) {
    // From P = U x U / Z: 42.25 W in 4 ohm gives 13 V. A negative product gives NaN and ends in
    // NumericFailure.
    v.amplifierVoltage = std::sqrt(v.p.amplifierPower * v.p.outputImpedance);
    RequireFinite({v.amplifierVoltage});
  }
  // Two passes with the "half" mark between them in the trace; the second
  // starts from the thickest wire again and ends where the first did.
  for (v.pass = 1; v.pass <= 2; ++v.pass) {
    v.wireIndex = kWireCount;
    // These three steps use the same indices and differ in their trace label; each one polls the
    // keyboard and may wait.
    VoltageDesignStep(c, v, "G=LD(0)");
    VoltageDesignStep(c, v, "M+1 Z1T & Z5T)");
    VoltageDesignStep(c, v, "              ");
    // Thinner wire until the bare loop sets the corner itself.
    while (v.wireIndex > 1 && LoopCorner(v.vs.model) < v.cornerFrequencies[v.cornerIndex]) {
      // Less copper raises R and with it the bare corner: 1 ohm with 100 µH gives 1592 Hz. Index 1
      // is the last wire, as element 0 of the table holds its size.
      --v.wireIndex;
      VoltageDesignStep(c, v, "G (kantelfr)");
    }
    if (v.pass == 1) TraceStep(c, v, "half");
  }
  VoltageDesignStep(c, v, "end");
  const float t = v.vs.trafoFactor;
  // Written over the top border, after the last step, since another panel would wipe it.
  if (t > kTrafoLow && t < kTrafoHigh) WriteAt(c, 1, 21, kNoTrafo);
  if (v.amplifierVoltage < v.vs.trafoVoltage) TooSmallMessage(c);
}

void RunDirectSearch(con::Console& c, Verstk& v, bool fromStart) {
  if (fromStart) {
    v.amplifierVoltage = std::sqrt(v.p.amplifierPower * v.p.outputImpedance);
    RequireFinite({v.amplifierVoltage});
    // Lowers the index at the start of a design; later calls keep the windings the user has
    // chosen.
    if (v.windingIndex > 3) v.windingIndex = 3;
  }
  for (v.pass = 1; v.pass <= 2; ++v.pass) {
    // The wire index is not reset here, unlike in the transformer search, so the second pass goes
    // on from the wire where the first ended.
    VoltageDesignStep(c, v, "M=1 of 2");
    VoltageDesignStep(c, v, "G=LD(0)");
    // While the amplifier has volts to spare, thinner wire takes over what
    // the correction resistor would burn.
    while (v.vs.directCorrection != 0 && v.wireIndex > 1 && v.vs.directVoltage < v.amplifierVoltage) {
      // While the total is held at 4 ohm, a loop going from 1 to 1.5 ohm cuts the resistor from 3
      // to 2.5 ohm. The voltage is tested after the step, so the wire that reaches the limit is
      // kept.
      --v.wireIndex;
      VoltageDesignStep(c, v, "G-1 RCHULP<>0");
    }
    if (v.pass == 1) TraceStep(c, v, "half");
  }
  VoltageDesignStep(c, v, "end");
  // Comes after the closing step because drawing the correction area overwrites the message row.
  if (v.amplifierVoltage < v.vs.directVoltage) TooSmallMessage(c);
}

}  // namespace verstk
