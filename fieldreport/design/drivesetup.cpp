// SPDX-License-Identifier: GPL-3.0-or-later
// Options first, then VERSTK's design, then the defaults.
#include "fieldreport/design/drivesetup.h"

#include <algorithm>
#include <cmath>

#include "console/files/textfile.h"
#include "fieldreport/design/error.h"
#include "fieldreport/verdict/verdict.h"

namespace lusrapp {
namespace {

// VERSTK keeps the log's current as a float; one typed with --stroom is the
// same design when it agrees to the float's digits.
bool SameCurrent(double a, double b) {
  // The tolerance scales with the larger magnitude: at 5 A it is 0.00005 A, so 4.99996 agrees and
  // 4.9999 does not. Two zeros agree because the test is "at most", and a NaN agrees with nothing.
  return std::fabs(a - b) <= 1e-5 * std::fmax(std::fabs(a), std::fabs(b));
}

// The figures a design of VERSTK can hold, within what lusrapp's options take.
bool Plausible(const lusveld::AmplifierDesign& d) {
  // The mark for parallel conductors passes here because ResolveDrive refuses it with a note of
  // its own. Any other count must be a whole number from 1 to 100, which the later rounding to int
  // relies on.
  const bool windings = d.windings == lusveld::kDesignParallelConductors ||
                        (d.windings >= 1 && d.windings <= 100 && d.windings == std::round(d.windings));
  // A zero rating passes, since ResolveDrive reads it as no rating given. A NaN fails these
  // comparisons and so refuses the design.
  return windings && d.wire >= kLeastWire && d.wire <= kMostWire && d.correction >= 0 &&
         d.correction <= kMostSeriesResistance && d.ratedVoltage >= 0 && d.ratedVoltage <= kMostVoltage &&
         d.ratedCurrent >= 0 && d.ratedCurrent <= kMostCurrent && d.inductance >= 0;
}

std::string KindText(bool current) { return current ? "stroomversterker" : "spanningsversterker"; }

}  // namespace

std::optional<lusveld::AmplifierDesign> ReadDesignBeside(const std::string& loopFile) {
  try {
    // The loop file is looked up first, so the log is sought in the directory where the loop was
    // found.
    con::TextReader reader(con::FindFile(con::FindFile(loopFile).parent_path() / lusveld::kDesignLogName));
    return lusveld::ReadDesignLog(reader);
  } catch (const con::FileFailure&) {
    // A lookup or read that fails with FileFailure counts as no design, not as an error:
    // ResolveDrive then goes on with options and defaults and leaves the note empty.
    return std::nullopt;
  }
}

DriveSetup ResolveDrive(const Options& o, const LoopDrawing& first, double current) {
  DriveSetup s;
  const std::optional<lusveld::AmplifierDesign> found = ReadDesignBeside(first.name);
  const std::string name(lusveld::kDesignLogName);
  if (found) {
    const lusveld::AmplifierDesign& d = *found;
    // The first test that fails writes the note and leaves s.design empty. A log checksum of 0 is
    // refused even when the loop's is also 0.
    if (d.logChecksum == 0 || d.logChecksum != first.checksum)
      s.designNote = name + " hoort niet bij deze lus (controlegetal): niet overgenomen";
    else if (!SameCurrent(d.current, current))
      s.designNote = name + " is ontworpen voor " + Number(d.current, 3) + " A, niet voor " +
                     Number(current, 3) + " A: niet overgenomen";
    else if (!Plausible(d))
      s.designNote = name + ": figuren buiten wat een lus kan zijn: niet overgenomen";
    else if (d.windings == lusveld::kDesignParallelConductors)
      s.designNote =
          name + ": twee parallelle draden; dit rapport rekent met windingen in serie: niet overgenomen";
    else
      s.design = d;
  }
  // This points into s.design, not found, so a log that was read but refused gives null here and
  // contributes no figure below.
  const lusveld::AmplifierDesign* d = s.design ? &*s.design : nullptr;
  // Without the option, the kind is current only if a design was taken and says so; with no design
  // it is a voltage amplifier.
  const bool currentKind =
      o.amplifier ? *o.amplifier == Amplifier::current : d && d->kind == lusveld::kDesignCurrentAmplifier;
  s.amplifier.current = currentKind;
  s.wire = o.wire ? *o.wire : d ? d->wire : kDefaultWire;
  // Wire and windings come from the design even when its amplifier kind differs from the chosen
  // one, as they describe the loop itself.
  s.windings = o.windings ? *o.windings : d ? static_cast<int>(std::lround(d->windings)) : 1;
  // A design for another kind of amplifier says nothing of this one's resistor and rating.
  const bool sameKind = d && (d->kind == lusveld::kDesignCurrentAmplifier) == currentKind;
  // With --versterker stroom, a voltage design's resistor of 2 ohm is dropped and this becomes 0,
  // so the check further down does not fire on it.
  s.amplifier.seriesResistance = o.seriesResistance         ? *o.seriesResistance
                                 : sameKind && !currentKind ? d->correction
                                                            : 0.0;
  // With neither an option nor a positive design rating, the limit keeps the initial value from
  // AmplifierAsBuilt. sameKind is true only when d is not null, so d can be read here.
  if (o.maxVoltage)
    s.amplifier.maxVoltage = *o.maxVoltage;
  else if (sameKind && d->ratedVoltage > 0)
    s.amplifier.maxVoltage = d->ratedVoltage;
  if (o.maxCurrent)
    s.amplifier.maxCurrent = *o.maxCurrent;
  else if (sameKind && d->ratedCurrent > 0)
    s.amplifier.maxCurrent = d->ratedCurrent;
  // ParseOptions refuses this pair when both are typed; here the current kind may have come from
  // the design instead.
  if (currentKind && s.amplifier.seriesResistance > 0)
    throw BadInput("--serieweerstand: een serieweerstand hoort bij een spanningsversterker");
  const bool squares = std::any_of(o.joined.begin(), o.joined.end(),
                                   [](const JoinedLoop& j) { return j.join == Join::squares; });
  s.connection = o.connection ? *o.connection : squares ? Connection::separate : Connection::series;
  // With no design taken, the note keeps the reason for refusal set above. The transformer figure
  // is printed as its reciprocal, so 0.25 shows as a ratio of 1 to 4, and 0 leaves the words out.
  if (d) {
    s.designNote =
        "uit " + name + ": " + KindText(d->kind == lusveld::kDesignCurrentAmplifier) + ", " +
        Number(d->windings, 0) + (d->windings == 1 ? " winding" : " windingen") + " van " +
        Number(d->wire, 2) + " mm²" +
        (d->correction > 0 ? ", " + Number(d->correction, 2) + " Ω in serie" : "") +
        (d->transformer > 0 ? ", met transformator (1:" + Number(1 / d->transformer, 2) + ")" : "") +
        ", kantelfrequentie " + Number(d->corner, 0) + " Hz, L volgens VERSTK " + Number(d->inductance, 1) +
        " µH; VERSTK vraagt " + Number(d->voltage, 1) + " V eff. en " + Number(d->turnCurrent, 2) +
        " A eff. (met " + Number(d->reserve, 0) + " % reserve); opties gaan voor";
  }
  return s;
}

}  // namespace lusrapp
