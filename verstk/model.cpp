// The loop's electrical model: resistance from the copper, inductance of one
// turn and the coupling of several turns or of two parallel conductors.
#include <cmath>

#include "verstk/screenrows.h"
#include "verstk/verstk.h"

namespace verstk {
namespace {

constexpr float kCopperResistivity = 0.01717f;  // ohm mm2 / m
constexpr float kTightCoupling = 0.829f;        // turns laid tightly together
constexpr float kCouplingPerDoubling = 0.072f;  // lost per doubling of the spacing
constexpr float kTightSpacing = 0.0013f;        // m, where the tight coupling holds

}  // namespace

LoopModel ComputeLoopModel(const Verstk& v, int m, int g) {
  LoopModel lm;
  lm.a = v.ld[g];
  float w = v.lw[m];
  lm.n = w >= 1 ? w : 1;
  lm.np = w >= 1 ? 1 : -w;
  lm.as = w != 1 ? v.p.distance : 0;
  lm.d = 0.001f * std::sqrt(4 * lm.a / kPi);

  if (w >= 1) {
    lm.r = kCopperResistivity * lm.n * v.u / lm.a;
  } else {
    lm.r = kCopperResistivity * v.u / (lm.a * lm.np);
  }
  lm.r = lm.r * v.p.resistanceFactor;

  // Conductors cannot lie closer than two diameters centre to centre.
  if (lm.as != 0 && 2 * lm.d > lm.as) lm.as = 2 * lm.d;

  // The logarithm needs a loop; a circumference of 0 or below is no loop.
  if (!(v.u > 0)) throw NumericFailure{};
  lm.l1 = 0.2f * v.u * (std::log(4 * v.u / lm.d) - 2.6f) * 1e-6f;

  lm.ae = lm.n > 1 ? lm.as * std::sqrt(lm.n - 1) : lm.as;
  lm.k = kTightCoupling;
  if (lm.as > 0) {
    lm.k = kTightCoupling -
           kCouplingPerDoubling * (std::log(lm.ae / kTightSpacing) / std::log(2.0f));
    if (lm.k < 0) lm.k = 0;
  }

  if (w >= 1) {
    lm.l = lm.l1 * lm.n * (1 + (lm.n - 1) * lm.k);
  } else {
    lm.l = lm.l1 * (1 + lm.k * std::fabs(lm.np - 1)) / lm.np;
  }
  lm.l = lm.l * v.p.inductanceFactor;

  RequireFinite({lm.r, lm.l, lm.l1, lm.k, lm.as, lm.ae, lm.d});
  // Every design divides by L and by R + S. A loop so small (a few wire
  // diameters round) that the formula gives no positive inductance, or
  // factors so small that R or L vanish, give no design.
  if (!(lm.l > 0) || !(lm.r > 0)) throw NumericFailure{};
  return lm;
}

}  // namespace verstk
