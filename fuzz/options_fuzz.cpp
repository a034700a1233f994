// SPDX-License-Identifier: GPL-3.0-or-later
// lusrapp's command line on any words (the input split at NUL bytes). A
// command line it takes gives options the fine map can work with: finite
// numbers within the bounds its help states; one it refuses says why in one
// line (unless a word it quotes holds a line end).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/design/options.h"
#include "fuzz/require.h"

namespace {

using fuzz::Require;

// An absent value passes. The test for absence comes first because reading an empty optional is
// undefined.
bool Finite(const std::optional<double>& v) { return !v || std::isfinite(*v); }

// Runs only on options that came without an error. An optional setting that was not given passes
// through its leading "!", which must stay ahead of the dereference. A NaN fails the range checks
// too, since it compares false with any bound; the step has no upper bound here, so only isfinite
// keeps an infinity out.
void CheckTaken(const lusrapp::Options& o) {
  Require(std::isfinite(o.step) && o.step > 0, "the step is a positive number");
  Require(std::isfinite(o.margin) && o.margin >= 0 && o.margin <= lusrapp::kMostMargin,
          "the margin is 0 to 1000 m");
  Require(std::isfinite(o.dpi) && o.dpi >= 10 && o.dpi <= 600, "the resolution is 10 to 600 dpi");
  Require(!o.wire || (*o.wire >= lusrapp::kLeastWire && *o.wire <= lusrapp::kMostWire),
          "the wire is 0.1 to 8 mm2");
  Require(!o.windings || (*o.windings >= 1 && *o.windings <= 100), "1 to 100 windings");
  Require(!o.seriesResistance ||
              (*o.seriesResistance >= 0 && *o.seriesResistance <= lusrapp::kMostSeriesResistance),
          "a series resistor of 0 to 1000 ohm");
  Require(!o.maxVoltage || (*o.maxVoltage > 0 && *o.maxVoltage <= lusrapp::kMostVoltage), "a rated voltage");
  Require(!o.maxCurrent || (*o.maxCurrent > 0 && *o.maxCurrent <= lusrapp::kMostCurrent), "a rated current");
  for (std::size_t k = 0; k < o.metalLoss.size(); ++k) {
    const lusrapp::MetalLossPoint& p = o.metalLoss[k];
    Require(p.frequency >= 20 && p.frequency <= 20000 && std::fabs(p.dB) <= lusrapp::kMostMetalLoss,
            "a metal loss within its bounds");
    // The comparison is exact: 1000 must carry 0 dB, while 1000.5 may carry any loss within the
    // bound.
    Require(p.frequency != 1000 || p.dB == 0, "no loss at 1 kHz itself");
    // Looks only at the points before k, so each pair is compared once and a point is never
    // compared with itself.
    for (std::size_t m = 0; m < k; ++m)
      Require(o.metalLoss[m].frequency != p.frequency, "each frequency once");
  }
  Require(o.standing >= 0 && o.standing <= lusrapp::kMostHeight, "the standing height is 0 to 30 m");
  Require(o.threads >= 0 && o.threads <= 1024, "0 to 1024 threads");
  Require(!o.current || (*o.current > 0 && *o.current <= lusrapp::kMostCurrent),
          "the current is above 0, at most 1000 A");
  Require(!o.height || (*o.height > 0 && *o.height <= lusrapp::kMostHeight),
          "the height is above 0, at most 30 m");
  Require(!o.counterField || (*o.counterField >= 0 && *o.counterField <= lusrapp::kMostCounterField),
          "the counter-field is its magnitude, at most 1000 mA/m per A");
  // Any finite place is accepted, negative or far outside the loop, as no range is checked.
  Require(!o.section || std::isfinite(o.section->at), "the section lies at a finite place");
  for (const lusrapp::JoinedLoop& j : o.joined) Require(!j.file.empty(), "a joined loop names its file");
  for (const std::string& out : o.outputs) Require(!out.empty(), "an output names its file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string word;
  // A NUL ends a word, even an empty one: the bytes a, NUL, NUL, b give "a", "" and "b".
  for (std::size_t k = 0; k < size; ++k) {
    if (data[k] == 0) {
      args.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[k]);
    }
  }
  // The last word has no NUL after it, so it is added here. Input ending in a NUL thus gives a
  // final empty word, and only input of no bytes gives an empty command line.
  if (size > 0) args.push_back(word);
  // Each word goes through the number reader by itself, whether or not the option parser would
  // read it as a number.
  for (const std::string& a : args) {
    const std::optional<double> n = lusrapp::ParseNumber(a);
    Require(Finite(n), "a number on the command line is finite");
  }
  const lusrapp::ParseResult r = lusrapp::ParseOptions(args);
  // An empty error text is what marks a command line as taken; the options beside a refusal are
  // not checked.
  if (r.error.empty()) CheckTaken(r.options);
  bool wordWithLineEnd = false;
  for (const std::string& a : args) wordWithLineEnd = wordWithLineEnd || a.find('\n') != std::string::npos;
  Require(wordWithLineEnd || r.error.find('\n') == std::string::npos, "a refusal is one line");
  return 0;
}
