// SPDX-License-Identifier: GPL-3.0-or-later
// verstk.log: the design on the screen when the user stops, for the report
// that judges the drive of the loop as it was designed.
#include <cmath>
#include <string>

#include "console/files/textfile.h"
#include "console/text/cp437.h"
#include "verstk/screenrows.h"
#include "verstk/verstk.h"

namespace verstk {
namespace {

constexpr int kFailureRow = 24;
constexpr std::size_t kFailureWidth = 79;  // one line, as row 24 takes it without moving on
constexpr float kMicro = 1000000.0f;

}  // namespace

lusveld::AmplifierDesign ShownDesign(const Verstk& v) {
  lusveld::AmplifierDesign d;
  d.logChecksum = v.logChecksum;
  d.current = v.loopCurrent;
  d.perimeter = v.circumference;
  if (v.kind == 'A') {
    const CurrentStep& s = v.cs;
    d.kind = lusveld::kDesignCurrentAmplifier;
    d.windings = s.windings;
    d.wire = s.model.wireArea;
    d.corner = s.corner;
    d.voltage = s.neededVoltage;
    d.turnCurrent = std::sqrt(s.reservePowerFactor) * s.turnCurrent400;
    d.inductance = s.model.inductance * kMicro;
    d.ratedVoltage = v.p.currentAmpVoltage;
    d.reserve = v.p.reserve;
    return d;
  }
  const VoltageStep& s = v.vs;
  const float n = s.model.turns;
  // What the amplifier gives at its rated power into its rated load.
  const float ratedCurrent = std::sqrt(v.p.amplifierPower / v.p.outputImpedance);
  d.kind = lusveld::kDesignVoltageAmplifier;
  d.windings = s.windings;
  d.wire = s.model.wireArea;
  d.inductance = s.model.inductance * kMicro;
  if (v.p.trafo == 1) {
    // T is the amplifier side's voltage over the loop side's (the ratio
    // 1:(1/T)); the panel shows the amplifier side, the log the loop side.
    const float t = s.trafoFactor;
    d.correction = s.cornerCorrection;
    d.transformer = t;
    d.corner = s.trafoCorner;
    d.voltage = s.trafoVoltage / t;
    d.turnCurrent = s.trafoReserveFactor * 4 * v.loopCurrent / n;
    d.ratedVoltage = v.amplifierVoltage / t;
    d.ratedCurrent = ratedCurrent * t;
    // The panel's reserve: the transformer's loss counts with it.
    d.reserve = v.p.trafoLoss + v.p.reserve;
  } else {
    d.correction = s.directCorrection;
    d.corner = s.directCorner;
    d.voltage = s.directVoltage;
    d.turnCurrent = s.reserveFactor * 4 * v.loopCurrent / n;
    d.ratedVoltage = v.amplifierVoltage;
    d.ratedCurrent = ratedCurrent;
    d.reserve = v.p.reserve;
  }
  return d;
}

void WriteDesignLog(con::Console& c, const Verstk& v) {
  try {
    con::WriteFileAtomic(std::string(lusveld::kDesignLogName), lusveld::DesignLogText(ShownDesign(v)));
  } catch (const con::FileFailure& failure) {
    // The one line of a write that failed, as the suite's other writes give it.
    const std::string name =
        failure.fileName.empty() ? std::string(lusveld::kDesignLogName) : failure.fileName;
    std::string text = name + " kan niet worden geschreven";
    text += failure.reason.empty() ? "." : ": " + failure.reason + ".";
    BlankAt(c, kFailureRow, 1, con::kCols);
    WriteAt(c, kFailureRow, 1, con::FirstChars(text, kFailureWidth));
  }
}

}  // namespace verstk
