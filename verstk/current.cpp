// SPDX-License-Identifier: GPL-3.0-or-later
// The current-amplifier check: what the loop needs against what an amplifier
// of given unloaded output voltage offers, at 1000 Hz, 5000 Hz and at the
// amplifier's own corner frequency.
#include <cmath>
#include <string_view>

#include "console/screen/screen.h"
#include "verstk/screenrows.h"
#include "verstk/verstk.h"

namespace verstk {
namespace {

// Sizes a current amplifier for the loop: it derives the impedance at three frequencies, the
// voltage the wanted fields need and the currents the chosen voltage can drive. CurrentDesignStep
// does the arithmetic on a copy, has it checked, stores it in v.cs and then prints the needed
// figures above the offered ones. DrawCurrentPanel and TraceStep read the stored step through v,
// so they must come after that store. The winding and wire indices in v are the inputs that the
// key loop changes between calls.
constexpr float kSupplyDrop = 3;      // V
// About 2 times the square root of 2, the peak-to-peak value of a sine over its rms value. With
// the drop added, 10 V rms asks for 2.83 * 10 + 3 = 31.3 V, or 2x 15.65 V.
constexpr float kPeakFactor = 2.83f;  // supply volts per rms volt

constexpr std::string_view kNeededMask =
    "NODIG=====>###.# Veff (### V==  2x ### V==) bij #### W en ##.## Aeff max";
constexpr std::string_view kOfferedMask =
    "GEBODEN===>###.# Veff (### V==  2x ### V==) bij #### W en ##.## Aeff max";
constexpr std::string_view kCurrentsMask =
    "stroom  bij▒1000 Hz ##.## Aeff    ▒5000 Hz ##.## Aeff    ▒##### Hz ##.## Aeff";
constexpr std::string_view kFieldsMask =
    "veldsterkte▒         #### mA/m    ▒         #### mA/m    ▒          #### mA/m";
constexpr std::string_view kMoreLoops = "Meer lussen? N versterkers van 1/N x wattage.";
constexpr std::string_view kAvoidParallel =
    "Geef meer volt(menu P) of W of D om parallelle winding te voorkomen.         ";
constexpr std::string_view kTooSmall =
    "Versterker te klein. Meer volt of draadafstand(menu P), of w,W,d,D proberen. ";
constexpr float kLargeAmplifier = 100;  // W

// Entry k lands on screen row k + 1, so the box fills rows 1 to 14 and the figures start at row
// 15. Adding or removing a line shifts the case numbers in DrawCurrentPanel and the fixed row 9
// there.
constexpr std::array<std::string_view, 14> kPanel = {
    "          ╔═════════════════════════════════════════════════════════╗",
    "          ║ STROOMVERSTERKER,                         RINGLEIDING   ║",
    "          ╠═════════════════════════════════════════════════════════╣",
    "          ║ versterker ##.##Aeff###.#Veff(###W) kantelfreq###### Hz ║",
    "          ║ incl ###% reserve watt        ##.##mm2  afstand #.## m  ║",
    "          ║ STROOM-                           ┌──^──────────v─────┐ ║",
    "          ║ VERSTERKER                        │┌────────────^────┐│ ║",
    "          ║ ┌────────┐                        ││MEETHOOGTE##.## m││ ║",
    "          ║ │#### V==│─>──────────────────────││### wdg          ││ ║",
    "          ║ └────────┘─v──────────────────────│┤omtrek 1x ###.# m││ ║",
    "          ║   │ │    ##.## Aeff   (400mA/m)   │└─────────────────┘│ ║",
    "          ║  ingang  ###.# Veff(max ###.##)   └───Rlus──────L─────┘ ║",
    "          ║          ##.## Aeff   (100mA/m)   ###.## ohm #####.#µH  ║          ",
    "          ╚═════════════════════════════════════════════════════════╝",
};

constexpr int kMessageRow = 21;
constexpr int kHintRow = 25;  // free in this design: rows 22 to 24 belong to the key loop
constexpr int kRowWidth = 79;

// The values must stand in the order of the number fields in the mask, left to right.
void Row(con::Console& c, int row, std::string_view mask, std::initializer_list<con::UsingValue> values) {
  WriteUsingAt(c, row, 1, mask, values);
  con::EndLine(c);
}

// The field strength that current i gives: I1 through one turn gives 100 mA/m.
float Field(const Verstk& v, float i, float n) { return i / v.loopCurrent * n * 100; }

void DrawCurrentPanel(con::Console& c, const Verstk& v) {
  const CurrentStep& s = v.cs;
  const float sq = std::sqrt(s.reservePowerFactor);
  for (std::size_t k = 0; k < kPanel.size(); ++k) {
    int row = static_cast<int>(k) + 1;
    // The cases are screen rows, not indices into kPanel. The default takes the rows without
    // number fields.
    switch (row) {
      case 4:
        // Amps, volts and their product in watts. With I1 = 2 A, two turns, 21 % reserve and 20 V:
        // 4 * 2 / 2 = 4 A, times 1.1 is 4.4 A, and 88 W.
        Row(c, row, kPanel[k],
            {sq * s.turnCurrent400, v.p.currentAmpVoltage, v.p.currentAmpVoltage * s.turnCurrent400 * sq,
             s.corner});
        break;
      case 5: Row(c, row, kPanel[k], {v.p.reserve, s.model.wireArea, s.model.spacing}); break;
      case 8: Row(c, row, kPanel[k], {v.measuringHeight}); break;
      case 9:
        // The sign of windings only marks the parallel pair, so -2 is shown as 2 and the word
        // added below tells the two apart.
        Row(c, row, kPanel[k], {kPeakFactor * v.p.currentAmpVoltage + kSupplyDrop, std::fabs(s.windings)});
        break;
      case 10: Row(c, row, kPanel[k], {v.circumference}); break;
      case 11: Row(c, row, kPanel[k], {sq * s.turnCurrent400}); break;
      case 12: Row(c, row, kPanel[k], {s.neededVoltage, v.p.currentAmpVoltage}); break;
      case 13:
        Row(c, row, kPanel[k],
            {sq * s.turnCurrent400 / 4, s.model.resistance, s.model.inductance * 1000000.0f});
        break;
      default: WriteAt(c, row, 1, kPanel[k]); con::EndLine(c);
    }
  }
  // Column 56 is the first blank behind "wdg", and the ten blanks there hold " parallel" without
  // touching the frame. A single turn gets neither word.
  if (s.windings <= -2) {
    WriteAt(c, 9, 56, " parallel");
  } else if (s.windings >= 2) {
    WriteAt(c, 9, 56, " serie");
  }
}

}  // namespace

void CurrentDesignStep(con::Console& c, Verstk& v) {
  // Worked out on a copy: a step that fails leaves the last good one in place.
  CurrentStep s = v.cs;
  // The tables count from 1; entry 0 holds the number of entries.
  s.windings = v.windingEntries[v.windingIndex];
  s.model = ComputeLoopModel(v, v.windingIndex, v.wireIndex);
  // The divisor n is the model's turns, not s.windings, whose -2 would make the currents negative.
  const float r = s.model.resistance, l = s.model.inductance, n = s.model.turns;
  const float vc = v.p.currentAmpVoltage;
  const float x1 = 2 * kPi * 1000 * l, x5 = 2 * kPi * 5000 * l;
  s.impedance1k = std::sqrt(r * r + x1 * x1);
  s.impedance5k = std::sqrt(r * r + x5 * x5);
  // Reserve is a percentage of power, so volts and amps grow by its square root: 21 % gives 1.21
  // here and 1.1 in sq.
  s.reservePowerFactor = 1 + v.p.reserve / 100;
  // Solves for the frequency where vc drives reservePowerFactor / sqrt(2) amps through R and L in
  // series, 0.707 A without reserve. The fabs keeps the root real when vc is too low for that
  // current even through R alone.
  s.corner = std::sqrt(std::fabs(vc * vc - 0.5f * r * r * s.reservePowerFactor * s.reservePowerFactor) /
                       (2 * kPi * kPi * s.reservePowerFactor * s.reservePowerFactor * l * l));
  const float x3 = 2 * kPi * s.corner * l;
  s.cornerImpedance = std::sqrt(r * r + x3 * x3);
  s.turnCurrent400 = 4 * v.loopCurrent / n;
  const float sq = std::sqrt(s.reservePowerFactor);
  // The voltage for 400 mA/m at 1000 Hz, reserve included.
  s.voltage1k = sq * v.loopCurrent / n * 4 * s.impedance1k;
  // The factor 0.707 asks for 70.7 mA/m at 5000 Hz, 3 dB below 100 mA/m.
  s.voltage5k = sq * v.loopCurrent / n * 0.707f * s.impedance5k;
  s.neededVoltage = s.voltage5k > s.voltage1k ? s.voltage5k : s.voltage1k;
  // One voltage over three impedances, so the current falls as frequency rises. With R = 1 ohm and
  // 0.75 ohm reactance at 1000 Hz, 5 V gives 5 / 1.25 = 4 A there and 5 / 3.88 = 1.29 A at 5000
  // Hz.
  s.needed1k = s.neededVoltage / s.impedance1k;
  s.needed5k = s.neededVoltage / s.impedance5k;
  s.neededF3 = s.neededVoltage / s.cornerImpedance;
  s.offered1k = vc / s.impedance1k;
  s.offered5k = vc / s.impedance5k;
  s.offeredF3 = vc / s.cornerImpedance;
  s.offeredWatt = vc * 4 * v.loopCurrent * s.reservePowerFactor / n;
  const float neededSupply = kPeakFactor * s.neededVoltage + kSupplyDrop;
  const float offeredSupply = kPeakFactor * vc + kSupplyDrop;
  const float neededWatt = s.neededVoltage * 4 * v.loopCurrent * s.reservePowerFactor / n;
  const float fields[6] = {Field(v, s.needed1k, n),  Field(v, s.needed5k, n),  Field(v, s.neededF3, n),
                           Field(v, s.offered1k, n), Field(v, s.offered5k, n), Field(v, s.offeredF3, n)};
  // Covers the figures that are only printed as well as the stored ones, before anything is drawn.
  // A loop current of 0, which ReadLoopLog leaves when there is no log, makes Field divide by zero
  // and shows up here.
  RequireFinite({s.impedance1k,
                 s.impedance5k,
                 s.reservePowerFactor,
                 s.corner,
                 s.cornerImpedance,
                 s.turnCurrent400,
                 s.voltage1k,
                 s.voltage5k,
                 s.neededVoltage,
                 s.needed1k,
                 s.needed5k,
                 s.neededF3,
                 s.offered1k,
                 s.offered5k,
                 s.offeredF3,
                 s.offeredWatt,
                 neededSupply,
                 neededWatt,
                 fields[0],
                 fields[1],
                 fields[2],
                 fields[3],
                 fields[4],
                 fields[5],
                 vc * s.turnCurrent400 * sq});
  // Moving this below DrawCurrentPanel or TraceStep would make them show the previous step.
  v.cs = s;

  Row(c, 15, kNeededMask,
      {s.neededVoltage, neededSupply, neededSupply / 2, neededWatt, s.neededVoltage / s.impedance1k});
  Row(c, 16, kCurrentsMask, {s.needed1k, s.needed5k, s.corner, s.neededF3});
  Row(c, 17, kFieldsMask, {fields[0], fields[1], fields[2]});
  BlankAt(c, 22, 1, kRowWidth);
  // The first winding entry, -2, is the only negative one.
  const bool parallel = s.windings <= -2;
  const bool large = s.offeredWatt > kLargeAmplifier;
  // Row 22 is the key loop's status row, so the hints stand on row 25; when
  // both apply the wattage hint takes row 21, where the too-small message
  // and the trace line have the last word.
  if (parallel && large) WriteAt(c, kMessageRow, 1, kMoreLoops);
  Row(c, 18, kOfferedMask, {vc, offeredSupply, offeredSupply / 2, s.offeredWatt, vc / s.impedance1k});
  Row(c, 19, kCurrentsMask, {s.offered1k, s.offered5k, s.corner, s.offeredF3});
  Row(c, 20, kFieldsMask, {fields[3], fields[4], fields[5]});
  DrawCurrentPanel(c, v);
  // Besides writing rows 20 and 21 when wait is negative, this pauses for the size of wait in
  // seconds, so the messages below are written after the pause.
  TraceStep(c, v, "Z5 & Z1");
  if (vc < s.neededVoltage) WriteAt(c, kMessageRow, 1, kTooSmall);
  BlankAt(c, kHintRow, 1, kRowWidth);
  if (parallel) {
    WriteAt(c, kHintRow, 1, kAvoidParallel);
  } else if (large) {
    WriteAt(c, kHintRow, 1, kMoreLoops);
  }
}

}  // namespace verstk
