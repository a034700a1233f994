// SPDX-License-Identifier: GPL-3.0-or-later
// The loop's electrical figures from MEERWDG's own calculation, and the
// inductance of the outline as laid beside them.
#include "fieldreport/verdict/electrical.h"

#include <cmath>
#include <numbers>

#include "loopphysics/constants.h"
#include "loopphysics/inductance.h"
#include "loopphysics/meerwdg_rules.h"

namespace lusrapp {
namespace {

physics::Outline ToOutline(const Polygon& p) {
  physics::Outline o;
  for (const Point& q : p) o.push_back({q.x, q.y});
  return o;
}

// The wire's radius in m, and the spacing of windings in one cable (2 d, as
// MEERWDG lays them) for a wire of A mm2.
double WireRadius(double A) { return std::sqrt(A / std::numbers::pi) * 1e-3; }
double CableSpacing(double A) { return 4 * WireRadius(A); }

// N windings in one cable: N self-inductances and, for each ordered pair of
// windings, the loop seen from a filament 2 d beside it.
double Windings(int N, double single, double beside) { return N * single + N * (N - 1.0) * beside; }

}  // namespace

Electrical LoopElectrical(const ElectricalInput& in, const Polygon& outline) {
  Electrical e;
  // The outline as laid needs no rectangle: a figure-of-eight, whose halves
  // cancel in the area, has one too.
  if (outline.size() >= 3 && in.crossSection > 0 && in.windings >= 1) {
    const physics::Outline o = ToOutline(outline);
    const double s = CableSpacing(in.crossSection);
    const double exact = Windings(in.windings, physics::LoopInductance(o, WireRadius(in.crossSection), s),
                                  physics::LoopInductance(o, s, s));
    if (std::isfinite(exact) && exact > 0) e.exactInductance = exact;
  }
  if (in.perimeter > 0 && in.crossSection > 0 && in.windings >= 1)
    e.resistance =
        in.windings * static_cast<double>(physics::kCopperResistivity) * in.perimeter / in.crossSection;
  // The rule's rectangle stands for one plain loop: a figure-of-eight's or
  // an array's area cancels between its halves and says nothing.
  if (!outline.empty() && !IsSimple(outline)) {
    e.problem = "de regel van MEERWDG geldt alleen voor een lus die zichzelf niet raakt of kruist";
    return e;
  }
  if (!(in.perimeter > 0) || !(in.area > 0)) {
    e.problem = "de lus heeft geen omtrek of geen oppervlak";
    return e;
  }
  if (!(in.crossSection > 0)) {
    e.problem = "een draad van 0 mm2 of minder heeft geen weerstand om te berekenen";
    return e;
  }
  if (in.windings < 1) {
    e.problem = "het aantal windingen moet 1 of meer zijn";
    return e;
  }
  // The rectangle of the same perimeter and area: W and Len are the roots of
  // t^2 - (P/2) t + A = 0. Rounder outlines (P^2 < 16 A) become the square.
  const double quarter = in.perimeter / 4;
  const double disc = quarter * quarter - in.area;
  e.square = disc <= 0;
  e.width = e.square ? quarter : quarter - std::sqrt(disc);
  e.length = e.square ? quarter : quarter + std::sqrt(disc);

  const float W = static_cast<float>(e.width);
  const float Len = static_cast<float>(e.length);
  const float A = static_cast<float>(in.crossSection);
  const int N = in.windings;
  const meerwdg::WireResult wire = meerwdg::WireData(A, W, Len);
  const float d = wire.diameter;
  // Windings in series as the cores of one cable: all 2 d apart.
  const meerwdg::WindingResult w = meerwdg::WindingInductances(W, Len, d, 2 * d, 2 * d);
  if (!(w.l1 > 0) || !std::isfinite(w.l1)) {
    e.problem = "de lus is te klein voor deze draad (zelfinductie niet positief)";
    return e;
  }
  float Ltot;
  if (N <= 3) {
    Ltot = meerwdg::ArrangementInductance(static_cast<float>(N), w.l1, w.m, w.m, 0);
  } else {
    // N L1 and the mutual inductance twice over for each of the N (N - 1) / 2
    // pairs, as ArrangementInductance counts them for three cable cores.
    Ltot = N * w.l1 + N * (N - 1) * w.m;
  }
  const float R = N * wire.resistance;

  e.wireDiameter = d;
  e.singleInductance = w.l1;
  e.mutualInductance = w.m;
  e.inductance = Ltot;
  for (std::size_t k = 0; k < e.impedance.size(); ++k) {
    const float f = static_cast<float>(kImpedanceFrequencies[k]);
    e.impedance[k] = {kImpedanceFrequencies[k], meerwdg::LoopImpedance(f, R, Ltot)};
  }
  e.cutOff = meerwdg::CutOffFrequency(meerwdg::Amplifier::Voltage, static_cast<float>(N), wire.resistance, 0,
                                      Ltot, 0, 0);
  e.valid = std::isfinite(e.inductance) && std::isfinite(e.cutOff) && e.inductance > 0;
  if (!e.valid) e.problem = "met deze lus en draad is de zelfinductie niet te berekenen";
  return e;
}

std::vector<std::vector<double>> LoopInductanceMatrix(const std::vector<Polygon>& loops, double crossSection,
                                                      int windings) {
  std::vector<physics::Outline> outlines;
  for (const Polygon& p : loops) outlines.push_back(ToOutline(p));
  const double s = CableSpacing(crossSection);
  std::vector<std::vector<double>> m = physics::InductanceMatrix(outlines, WireRadius(crossSection), s);
  for (std::size_t i = 0; i < m.size(); ++i)
    for (std::size_t j = 0; j < m.size(); ++j)
      m[i][j] = i == j ? Windings(windings, m[i][i], physics::LoopInductance(outlines[i], s, s))
                       : windings * windings * m[i][j];
  return m;
}

}  // namespace lusrapp
