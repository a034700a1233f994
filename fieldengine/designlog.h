// SPDX-License-Identifier: GPL-3.0-or-later
// The format of "verstk.log": the amplifier design VERSTK made, beside
// lusveld.log, so that a report judges the drive as it was designed.
// Records of four numbers as lusveld.log has them (the suite's file format,
// CR LF), then the terminator:
//   1: checksum of the lusveld.log read (0: belongs to no loop), current I1
//      (A, one winding, 100 mA/m), perimeter U (m), kind (1 voltage, 2 current)
//   2: windings entry (turns in series; -2 two parallel conductors), wire
//      (mm2), correction resistor (ohm in series with the loop, 0 for a
//      current amplifier), transformer factor T (amplifier-side voltage over
//      loop-side voltage; 0 without a transformer)
//   3: corner frequency (Hz), the voltage asked (V rms) and the current asked
//      (A rms per winding for 400 mA/m), both at the loop's terminals (behind
//      a transformer: its loop side), L by VERSTK's rule (uH, all windings)
//   4: the amplifier's rated voltage and current (V rms, A rms, at the loop's
//      terminals as above; a current 0 where the design has none), the
//      reserve wattage (%), 0
//   5: 999,999,999,999
// Text only: the writing goes through the suite's one writer.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace con {
class TextReader;
}

namespace lusveld {

inline constexpr std::string_view kDesignLogName = "verstk.log";

inline constexpr float kDesignVoltageAmplifier = 1;
inline constexpr float kDesignCurrentAmplifier = 2;
inline constexpr float kDesignParallelConductors = -2;  // the windings entry of two wires side by side

struct AmplifierDesign {
  float logChecksum = 0;  // of the lusveld.log it read; 0: entry mode or a short-form log
  float current = 0;      // A, one winding, for 100 mA/m
  float perimeter = 0;    // m, one turn
  float kind = kDesignVoltageAmplifier;
  float windings = 1;      // turns in series, or kDesignParallelConductors
  float wire = 0;          // mm2
  float correction = 0;    // ohm
  float transformer = 0;   // T; 0: none
  float corner = 0;        // Hz
  float voltage = 0;       // V rms asked, loop side
  float turnCurrent = 0;   // A rms asked per winding for 400 mA/m, loop side
  float inductance = 0;    // uH, VERSTK's rule
  float ratedVoltage = 0;  // V rms, loop side
  float ratedCurrent = 0;  // A rms, loop side; 0: not known
  float reserve = 0;       // % extra wattage
  bool operator==(const AmplifierDesign&) const = default;
};

// The text of the log, terminator included.
std::string DesignLogText(const AmplifierDesign& d);

// The design the text holds, when it is whole (every record and the
// terminator, every number finite); none otherwise.
std::optional<AmplifierDesign> ReadDesignLog(con::TextReader& reader);

}  // namespace lusveld
