// SPDX-License-Identifier: GPL-3.0-or-later
// The drive as built: the amplifiers, what they see and what they deliver.
#include "fieldreport/verdict/drive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "loopphysics/constants.h"

namespace lusrapp {
namespace {

// The sweep's two ends and the frequency all decibels refer to; Drives also takes its two voltages
// at kReference and kHighest.
constexpr double kLowest = 100, kHighest = 5000, kReference = 1000;  // Hz

// The response is swept this finely in log f; a measured metal loss adds its own frequencies.
constexpr int kSweepSteps = 240;

double Omega(double f) { return 2 * std::numbers::pi * f; }

// Steps are equal ratios, 50^(1/240) or about 1.016 each, so k = 120 lands on 707 Hz. Both ends
// are included; the measured frequencies come after them, so the list is not in order.
std::vector<double> SweepFrequencies(const MetalLoss& loss) {
  std::vector<double> f;
  for (int k = 0; k <= kSweepSteps; ++k)
    f.push_back(kLowest * std::pow(kHighest / kLowest, double(k) / kSweepSteps));
  // The loss curve bends at its measured points, so an extreme can lie between two steps of the
  // sweep.
  for (const MetalLossPoint& p : loss)
    if (p.frequency > kLowest && p.frequency < kHighest) f.push_back(p.frequency);
  return f;
}

// Works on a copy, so rs replaces the drive's own resistor for this response only.
Response Sweep(const Drive& d, bool currentAmplifier, const MetalLoss& loss, double rs) {
  Drive with = d;
  with.seriesResistance = rs;
  const double z1k = std::abs(with.Impedance(kReference));
  auto at = [&](double f) {
    // At a fixed voltage the current goes as 1 / |Z|; a current amplifier holds it whatever Z is.
    // With R = 1 ohm and wL = 1 ohm at 1 kHz, |Z| goes from 1.41 to 5.10 ohm at 5 kHz: -11.1 dB.
    const double electrical = currentAmplifier ? 0 : 20 * std::log10(z1k / std::abs(with.Impedance(f)));
    return electrical + MetalLossAt(loss, f);
  };
  Response r;
  r.at100 = at(kLowest);
  r.at5k = at(kHighest);
  r.worst = 0;
  for (double f : SweepFrequencies(loss)) {
    const double v = at(f);
    if (std::fabs(v) > std::fabs(r.worst)) r.worst = v, r.worstAt = f;
  }
  r.meets = std::isfinite(r.worst) && std::fabs(r.worst) <= kResponseLimit;
  return r;
}

}  // namespace

// A point measured at exactly 1 kHz keeps its own value; otherwise 0 dB is put in there. With only
// -3 dB at 5 kHz, 2236 Hz is halfway in log f and gives -1.5 dB, and 500 Hz gives 0.
double MetalLossAt(const MetalLoss& loss, double f) {
  if (loss.empty()) return 0;
  MetalLoss points = loss;
  if (std::none_of(points.begin(), points.end(),
                   [](const MetalLossPoint& p) { return p.frequency == kReference; }))
    points.push_back({kReference, 0});
  std::sort(points.begin(), points.end(),
            [](const MetalLossPoint& a, const MetalLossPoint& b) { return a.frequency < b.frequency; });
  if (f <= points.front().frequency) return points.front().dB;
  if (f >= points.back().frequency) return points.back().dB;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const MetalLossPoint& a = points[k - 1];
    const MetalLossPoint& b = points[k];
    // Here a.frequency is strictly below f, so two points at one frequency never make the divisor
    // log 1 = 0.
    if (f <= b.frequency) {
      const double t = std::log(f / a.frequency) / std::log(b.frequency / a.frequency);
      return a.dB + t * (b.dB - a.dB);
    }
  }
  return points.back().dB;
}

std::complex<double> Drive::Impedance(double f) const {
  const double w = Omega(f);
  return {resistance + seriesResistance + w * quadrature * 1e-6, w * inductance * 1e-6};
}

Response ResponseWith(const Drive& d, bool currentAmplifier, const MetalLoss& loss, double rs) {
  return Sweep(d, currentAmplifier, loss, rs);
}

std::optional<double> SeriesResistorFor(const Drive& d, const MetalLoss& loss) {
  if (!d.problem.empty()) return std::nullopt;
  if (Sweep(d, false, loss, 0).meets) return 0.0;
  // More resistance flattens the response until only the metal loss is left.
  double hi = 1;
  // Tries 1, 2, 4 up to 65536 ohm before giving up.
  while (!Sweep(d, false, loss, hi).meets) {
    hi *= 2;
    if (hi > 1e5) return std::nullopt;
  }
  double lo = 0;
  // Bisection keeps hi at a value that meets the limit and lo at one that does not, so the answer
  // comes from hi. From 4 ohm it takes ten halvings.
  while (hi - lo > 0.005) {
    const double mid = (lo + hi) / 2;
    (Sweep(d, false, loss, mid).meets ? hi : lo) = mid;
  }
  // Up to the hundredth of an ohm it is written with: more only flattens it further.
  return std::ceil(hi * 100) / 100;
}

// Makes one drive per group of loops, in series a single group. A drive with a problem is still
// returned, with its loops and currents but without impedance or response.
std::vector<Drive> Drives(const DriveInput& in) {
  const std::size_t n = in.loops.size();
  std::vector<std::vector<std::size_t>> groups;
  if (in.connection == Connection::series) {
    groups.emplace_back();
    for (std::size_t k = 0; k < n; ++k) groups.back().push_back(k);
  } else {
    for (std::size_t k = 0; k < n; ++k) groups.push_back({k});
  }
  std::string problem;
  if (in.inductance.size() != n) problem = "de zelfinductie van de lussen is niet berekend";
  for (const DriveLoop& l : in.loops) {
    if (l.channel > 1) problem = "meer dan twee kanalen in kwadratuur: de aansluiting is niet te berekenen";
    if (l.channel != 0 && in.connection == Connection::series)
      problem = "lussen in kwadratuur liggen niet in serie op een versterker";
  }
  if (!(in.crossSection > 0) || in.windings < 1) problem = "geen draad om de weerstand van te berekenen";

  // Per metre of outline, all windings counted: two of 1.5 mm2 give about 0.023 ohm.
  const double ohmPerMetre = in.windings * static_cast<double>(physics::kCopperResistivity) / in.crossSection;
  std::vector<Drive> drives;
  for (const std::vector<std::size_t>& g : groups) {
    Drive d;
    d.loops = g;
    d.problem = problem;
    d.seriesResistance = in.amplifier.current ? 0 : in.amplifier.seriesResistance;
    d.current400 = kCurrentFor400 * in.current / in.windings;
    d.current5k = kCurrentAt5k * in.current / in.windings;
    if (!d.problem.empty()) {
      drives.push_back(d);
      continue;
    }
    bool everyRule = true;
    double rule = 0;
    for (std::size_t i : g) {
      const DriveLoop& li = in.loops[i];
      d.resistance += ohmPerMetre * li.perimeter;
      if (li.suiteInductance)
        rule += *li.suiteInductance;
      else
        everyRule = false;
      // What each loop's current induces in this group: in phase it adds to
      // L; 90 degrees from it, it acts as resistance (see the header).
      const std::vector<std::size_t> others = in.connection == Connection::series ? g : [&] {
        std::vector<std::size_t> all(n);
        for (std::size_t k = 0; k < n; ++k) all[k] = k;
        return all;
      }();
      // j runs over i too, which brings in the self-inductance. In series each pair comes up
      // twice: two loops of 100 uH with M = 20 uH and opposite signs give 100 - 20 - 20 + 100 =
      // 160 uH.
      for (std::size_t j : others) {
        const double m = li.sign * in.loops[j].sign * in.inductance[i][j];
        if (in.loops[j].channel == li.channel)
          d.inductance += m;
        else
          d.quadrature += li.channel == 0 ? -m : m;
      }
    }
    if (everyRule) d.suiteInductance = rule;
    // Written as a negation so that NaN is caught too, before the corner frequency divides by the
    // inductance.
    if (!(d.inductance > 0) || !std::isfinite(d.inductance)) {
      d.problem = "de zelfinductie van de lus zoals gelegd is niet positief";
      drives.push_back(d);
      continue;
    }
    // Where wL equals the ohmic resistance, quadrature left out: 1 ohm and 160 uH give 995 Hz.
    d.cornerFrequency = (d.resistance + d.seriesResistance) / (Omega(1) * d.inductance * 1e-6);
    d.voltage1k = d.current400 * std::abs(d.Impedance(kReference));
    d.voltage5k = d.current5k * std::abs(d.Impedance(kHighest));
    d.loopPower = d.current400 * d.current400 * d.resistance;
    d.resistorPower = d.current400 * d.current400 * d.seriesResistance;
    // Comes last because Sweep reads the resistance, inductance and quadrature summed above.
    d.response = Sweep(d, in.amplifier.current, in.metalLoss, d.seriesResistance);
    drives.push_back(d);
  }
  return drives;
}

}  // namespace lusrapp
