// SPDX-License-Identifier: GPL-3.0-or-later
// The initialisation of a design.
#include "fieldengine/design.h"

#include <cmath>

namespace lusveld {

void InitialiseDesign(Engine& lv) {
  DesignState& d = lv.design;
  // The capacities are those of the fixed tables in state.h.
  lv.results.fieldPerAmpere.fill(0);
  lv.results.seatMark.fill(0);
  d.beepOn = false;
  d.heightAllowed = true;
  d.rotateAllowed = true;
  d.tedAllowed = true;
  d.absoluteMode = false;
  d.rotationAngle = 0;
  d.loopFileName.clear();
  d.joinOperation = "+";
  d.current = 1;
  d.defaultHeight = 1.2f;
  d.measuringHeight = d.defaultHeight;
  d.lowerLimit = physics::kGoodBandLow;
  d.upperLimit = physics::kGoodBandHigh;
}

}  // namespace lusveld
