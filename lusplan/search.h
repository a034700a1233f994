// SPDX-License-Identifier: GPL-3.0-or-later
// The search of a layout's free dimensions: each candidate judged on a
// coarse grid over the seats, ranked by the goal (every requirement met;
// the largest share of seat points in band, shares within one percentage
// point equal; the shortest -20 dB reach; the least wire and current).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "fieldreport/design/options.h"
#include "fieldreport/map/finemap.h"
#include "lusplan/layouts.h"

namespace lusplan {

struct Hall {
  Polygon walls;
  std::vector<Polygon> seats;
};

// What the search judges by, from the options.
struct Settings {
  double height = 1.2;      // m
  double counterField = 0;  // mA/m per A
  double coarseStep = 0.2;  // m
  std::vector<lusrapp::NeighbourArea> neighbours;
  std::optional<double> neighbourLimit, floorLimit;  // dB re the nominal
  std::optional<double> storeyAbove, storeyBelow;    // m
  int threads = 0;
};

// A layout's judgement.
struct Score {
  bool valid = false;  // the field gives a current for 100 mA/m
  bool meets = true;   // every --buureis and --verdiepingeis
  double share = 0;    // % of seat points in band
  double reach = 0;    // m, the -20 dB reach (kOverspillReach and more: beyond)
  double wire = 0;     // m, all channels
  double current = 0;  // A per channel
};

// The loops of a layout as the map computes them: the second channel joined
// by the root of the sum of squares.
std::vector<lusrapp::MapLoop> MapLoops(const Layout& l, double height);

Score Evaluate(const Layout& l, const Hall& hall, const Settings& s);

// The better of two by the goal: laagspill asks the shortest reach among
// those with at least 90 % in band first.
bool Better(const Score& a, const Score& b, bool leastSpill);

// The best of the candidates by the goal (shares within one percentage
// point of the best count as equal); none when the list is empty.
std::optional<std::size_t> Best(const std::vector<Score>& scores, bool leastSpill);

struct Found {
  Layout layout;
  Score score;
};

// The kind's candidates laid out and judged, the best refined; none with
// the reason when no candidate fits the hall.
std::optional<Found> Search(Kind kind, const Hall& hall, const Settings& s, double leastInset,
                            std::string& whyNot);

inline constexpr double kLowSpillShare = 90;  // % in band laagspill holds to first

}  // namespace lusplan
