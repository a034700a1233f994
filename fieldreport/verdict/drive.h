// SPDX-License-Identifier: GPL-3.0-or-later
// The drive as built: each amplifier, the loops it feeds, the impedance it
// sees and what it must deliver for 400 mA/m.
//
// The loops' own and mutual inductances are those of the outlines as laid
// (LoopInductanceMatrix). Loops in series on one amplifier add all their
// inductances with the signs of their currents. Each on its own amplifier,
// a loop sees the loops in phase with it as inductance and those 90 degrees
// from it (a second channel, driven in quadrature) as -wM or +wM of
// resistance: with I2 = j I1 (the second channel 90 degrees ahead), V1 =
// (R1 + jwL1) I1 + jwM I2 = (R1 - wM + jwL1) I1 and V2 = (R2 + wM + jwL2) I2.
//
// Per winding of N, each carries I / N of the design's ampere-turns. The
// suite's rules: 400 mA/m is 4 x the design current at 1 kHz; at 5 kHz the
// amplifier must still drive 0.707 x the design current (VERSTK's rule).
// Figures are rms; the sine's peak is sqrt 2 times.
// Pure functions: no I/O.
#pragma once
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/verdict/electrical.h"

namespace lusrapp {

// The amplifier as it is.
struct AmplifierAsBuilt {
  bool current = false;              // a current amplifier; else a voltage amplifier
  double seriesResistance = 0;       // ohm, a voltage amplifier's correction resistor
  std::optional<double> maxVoltage;  // V rms, rated output
  std::optional<double> maxCurrent;  // A rms, rated output
};

// The metal loss measured on site: dB re 1 kHz at each frequency.
struct MetalLossPoint {
  double frequency = 0;  // Hz
  double dB = 0;
};
using MetalLoss = std::vector<MetalLossPoint>;

// The loss at f: linear in log f between the measured frequencies (1 kHz at
// 0 dB among them), the nearest end's value beyond them; 0 without any.
double MetalLossAt(const MetalLoss& loss, double f);

enum class Connection { series, separate };

struct DriveLoop {
  double perimeter = 0;                   // m, one winding
  std::optional<double> suiteInductance;  // uH, MEERWDG's rule, all windings
  double sign = 1;                        // -1: its current runs against its corners
  int channel = 0;                        // 0, or 1: driven 90 degrees ahead
};

struct DriveInput {
  std::vector<DriveLoop> loops;
  std::vector<std::vector<double>> inductance;  // uH, as laid (all windings), each loop along its corners
  double crossSection = 1.5;                    // mm2
  int windings = 1;
  double current = 0;  // A, ampere-turns for 100 mA/m
  Connection connection = Connection::series;
  AmplifierAsBuilt amplifier;
  MetalLoss metalLoss;  // empty: not measured
};

inline constexpr double kCurrentFor400 = 4;    // x the design current, at 1 kHz
inline constexpr double kCurrentAt5k = 0.707;  // x the design current, at 5 kHz
inline constexpr double kResponseLimit = 3;    // dB either way, 100 Hz to 5 kHz, re 1 kHz

struct Response {
  double at100 = 0, at5k = 0;  // dB re 1 kHz
  double worst = 0;            // dB, farthest from 0 between 100 Hz and 5 kHz
  double worstAt = 1000;       // Hz
  bool meets = false;
};

// One amplifier and what it drives.
struct Drive {
  std::vector<std::size_t> loops;         // indices into DriveInput::loops
  std::string problem;                    // Dutch, when the drive cannot be computed
  double resistance = 0;                  // ohm, the loops' wire
  double seriesResistance = 0;            // ohm
  double inductance = 0;                  // uH, as laid, the mutuals in phase included
  double quadrature = 0;                  // uH: w x this adds to the resistance
  std::optional<double> suiteInductance;  // uH, MEERWDG's rule, where every loop has one
  double cornerFrequency = 0;             // Hz, (R + Rs) / (2 pi L)
  double current400 = 0;                  // A rms per winding, 400 mA/m at 1 kHz
  double current5k = 0;                   // A rms per winding at 5 kHz
  double voltage1k = 0;                   // V rms for current400
  double voltage5k = 0;                   // V rms for current5k
  double loopPower = 0;                   // W in the wire at current400
  double resistorPower = 0;               // W in the series resistor
  Response response;                      // the field's, the metal loss included

  std::complex<double> Impedance(double f) const;  // ohm
};

std::vector<Drive> Drives(const DriveInput& in);

// The frequency response of a drive with series resistor rs (ohm) instead
// of its own: what a remedy would give.
Response ResponseWith(const Drive& d, bool currentAmplifier, const MetalLoss& loss, double rs);

// The smallest series resistor (ohm) that brings a voltage amplifier's
// response within the limit; none when no resistor does (the metal loss).
std::optional<double> SeriesResistorFor(const Drive& d, const MetalLoss& loss);

}  // namespace lusrapp
