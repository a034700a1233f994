// SPDX-License-Identifier: GPL-3.0-or-later
// The loop's electrical model: resistance from the copper, inductance of one
// turn and the coupling of several turns or of two parallel conductors.
#include <cmath>

#include "verstk/screenrows.h"
#include "verstk/verstk.h"

namespace verstk {
namespace {

constexpr float kCopperResistivity = physics::kCopperResistivity;
constexpr float kTightCoupling = 0.829f;        // turns laid tightly together
constexpr float kCouplingPerDoubling = 0.072f;  // lost per doubling of the spacing
constexpr float kTightSpacing = 0.0013f;        // m, where the tight coupling holds

}  // namespace

LoopModel ComputeLoopModel(const Verstk& v, int windingIndex, int wireIndex) {
  LoopModel lm;
  lm.wireArea = v.wireAreas[wireIndex];
  float w = v.windingEntries[windingIndex];
  lm.turns = w >= 1 ? w : 1;
  lm.parallelConductors = w >= 1 ? 1 : -w;
  lm.spacing = w != 1 ? v.p.distance : 0;
  lm.wireDiameter = 0.001f * std::sqrt(4 * lm.wireArea / kPi);

  if (w >= 1) {
    lm.resistance = kCopperResistivity * lm.turns * v.circumference / lm.wireArea;
  } else {
    lm.resistance = kCopperResistivity * v.circumference / (lm.wireArea * lm.parallelConductors);
  }
  lm.resistance = lm.resistance * v.p.resistanceFactor;

  // Conductors cannot lie closer than two diameters centre to centre.
  if (lm.spacing != 0 && 2 * lm.wireDiameter > lm.spacing) lm.spacing = 2 * lm.wireDiameter;

  // The logarithm needs a loop; a circumference of 0 or below is no loop.
  if (!(v.circumference > 0)) throw NumericFailure{};
  lm.turnInductance =
      0.2f * v.circumference * (std::log(4 * v.circumference / lm.wireDiameter) - 2.6f) * 1e-6f;

  lm.effectiveSpacing = lm.turns > 1 ? lm.spacing * std::sqrt(lm.turns - 1) : lm.spacing;
  lm.coupling = kTightCoupling;
  if (lm.spacing > 0) {
    lm.coupling = kTightCoupling -
                  kCouplingPerDoubling * (std::log(lm.effectiveSpacing / kTightSpacing) / std::log(2.0f));
    if (lm.coupling < 0) lm.coupling = 0;
  }

  if (w >= 1) {
    lm.inductance = lm.turnInductance * lm.turns * (1 + (lm.turns - 1) * lm.coupling);
  } else {
    lm.inductance =
        lm.turnInductance * (1 + lm.coupling * std::fabs(lm.parallelConductors - 1)) / lm.parallelConductors;
  }
  lm.inductance = lm.inductance * v.p.inductanceFactor;

  RequireFinite({lm.resistance, lm.inductance, lm.turnInductance, lm.coupling, lm.spacing,
                 lm.effectiveSpacing, lm.wireDiameter});
  // Every design divides by L and by R + S. A loop so small (a few wire
  // diameters round) that the formula gives no positive inductance, or
  // factors so small that R or L vanish, give no design.
  if (!(lm.inductance > 0) || !(lm.resistance > 0)) throw NumericFailure{};
  return lm;
}

}  // namespace verstk
