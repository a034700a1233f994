// SPDX-License-Identifier: GPL-3.0-or-later
// The drive the report judges: each figure from its option, else from the
// design VERSTK left in verstk.log when that belongs to the loop and its
// current, else the default (a voltage amplifier of unknown rating, 1.5 mm2,
// one winding).
#pragma once
#include <optional>
#include <string>

#include "fieldengine/designlog.h"
#include "fieldreport/design/options.h"
#include "fieldreport/map/drawing.h"
#include "fieldreport/verdict/drive.h"

namespace lusrapp {

struct DriveSetup {
  double wire = kDefaultWire;  // mm2
  int windings = 1;
  AmplifierAsBuilt amplifier;
  Connection connection = Connection::series;
  std::optional<lusveld::AmplifierDesign> design;  // the verstk.log taken
  std::string designNote;                          // what was taken from verstk.log, or why it was not
};

// current: the design's ampere-turns as chosen. BadInput for a series
// resistor on a current amplifier.
DriveSetup ResolveDrive(const Options& o, const LoopDrawing& first, double current);

// The verstk.log beside a loop file (any letter case), when its text is whole.
std::optional<lusveld::AmplifierDesign> ReadDesignBeside(const std::string& loopFile);

}  // namespace lusrapp
