// SPDX-License-Identifier: GPL-3.0-or-later
// MEERWDG's rules, the calculation behind its table: field and nominal current of the
// rectangle, wire, inductances of the arrangements, the neighbouring loop,
// cut-off frequency and the field a current amplifier still reaches.
// Every intermediate is a float, in the order of the hand calculations.
// No screen here: LUSRAPP's report uses the same rules.
#include <cmath>

#include "loopphysics/conductor.h"
#include "loopphysics/constants.h"
#include "loopphysics/meerwdg_rules.h"

namespace meerwdg {
namespace {

constexpr float kResistivity = physics::kCopperResistivity;
constexpr float kReferenceField = physics::kMeerwdgReferenceField;
constexpr float kTargetMean = physics::kNominalField;
constexpr float kFieldCeiling = 400.0f;  // mA/m, the peak a current amplifier needs to reach

}  // namespace

float Pi() { return physics::MeerwdgPi(); }

float RectangleField(float W, float Len, float H, float x, float y) {
  const float pi = Pi();
  // Corners (0,0) (0,Len) (W,Len) (W,0): for each side the distance from the
  // point to its foot on the side, and from the side's first corner to that foot.
  float field = 0;
  field += physics::SideField(x, y, Len, H, pi);
  field += physics::SideField(Len - y, x, W, H, pi);
  field += physics::SideField(W - x, Len - y, Len, H, pi);
  field += physics::SideField(y, W - x, W, H, pi);
  return field;
}

NominalCurrentResult NominalCurrent(float W, float Len, float H) {
  NominalCurrentResult r;
  r.centreField = RectangleField(W, Len, H, W / 2, Len / 2);
  // One measuring height in from the long side; a loop narrower than 2 H
  // has no such point but its centre.
  r.sideField = RectangleField(W, Len, H, std::fmin(H, W / 2), Len / 2);
  const float i0 = kReferenceField / r.centreField;
  r.mean = (r.sideField * i0 + kReferenceField) / 2;
  r.current = r.mean >= kTargetMean ? i0 : i0 * kTargetMean / r.mean;
  return r;
}

WireResult WireData(float A, float W, float Len) {
  WireResult r;
  r.diameter = 2 * std::sqrt(A / (Pi() * 1.0e6f));
  r.resistance = kResistivity * (2 * Len + 2 * W) / A;
  return r;
}

float TwoWireInductance(float a, float P, float d) {
  return 0.4f * P * (std::log(2 * a / d) - a / P + 0.25f);
}

WindingResult WindingInductances(float W, float Len, float d, float spacing, float outerSpacing) {
  WindingResult r;
  // The long sides are a pair W apart, the short sides a pair Len apart.
  r.l1 = TwoWireInductance(W, Len, d) + TwoWireInductance(Len, W, d);
  // Two windings a apart differ by a two-wire line of the whole perimeter.
  auto mutual = [&](float a) {
    const float m = (2 * r.l1 - TwoWireInductance(a, 2 * (Len + W), d)) / 2;
    return m < 0 ? 0.0f : m;
  };
  r.m = mutual(spacing);
  r.m13 = mutual(outerSpacing);
  r.k = r.m / r.l1;
  return r;
}

float ArrangementInductance(float n, float L1, float M, float M13, float kn) {
  float Ltot;
  if (n < kThird) {
    // The outer windings see L1 + M + M13, the middle one L1 + 2 M.
    Ltot = 1 / (1 / (L1 + M + M13) + 1 / (L1 + 2 * M) + 1 / (L1 + M + M13));
  } else if (n < 1) {
    Ltot = 1 / (1 / (L1 + M) + 1 / (L1 + M));
  } else if (n < 1.5f) {
    Ltot = L1;
  } else if (n < 2.5f) {
    Ltot = 2 * L1 + 2 * M;
  } else {
    Ltot = 3 * L1 + 4 * M + 2 * M13;
  }
  return Ltot * (1 + kn);
}

float NeighbourFactor(float C, float& D, float W, float Len, float d) {
  if (C == 0) return 0;
  if (D == 0) D = 2 * d;
  // The neighbour counts as one more winding at distance D, over the part of
  // the perimeter it runs alongside.
  const WindingResult w = WindingInductances(W, Len, d, D, D);
  const float Mn = C * w.m / (2 * Len + 2 * W);
  return Mn / w.l1;
}

float CutOffFrequency(Amplifier type, float n, float Rlus, float Rcor, float Ltot, float I, float Vmax) {
  const float pi = Pi();
  if (type == Amplifier::Voltage) return n * (Rcor + Rlus) / (2 * pi * Ltot * 1.0e-6f);
  const float m = n >= 1 ? n : 1.0f;
  return (0.1f * m / I) * (1 / 0.0707f - m * Rlus / Vmax) * Vmax / (2 * pi * Ltot / 1.0e6f);
}

float LoopImpedance(float f, float R, float Ltot) {
  const float pi = Pi();
  // (2 pi f L)^2 with L in uH: 4 pi^2 L^2 / 10^6 at 1 kHz, 100 pi^2 L^2 / 10^6 at 5 kHz.
  const float factor = 4 * (f / 1000) * (f / 1000);
  return std::sqrt(R * R + factor * pi * pi * Ltot * Ltot / 1.0e6f);
}

float FieldAt(float f, float n, float Rlus, float Ltot, float I, float Vmax) {
  const float m = n >= 1 ? n : 1.0f;
  const float Z = LoopImpedance(f, n * Rlus, Ltot);
  const float H = 100 * (Vmax / Z) / (I / m);
  return H > kFieldCeiling ? kFieldCeiling : H;
}

}  // namespace meerwdg
