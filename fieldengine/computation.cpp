// SPDX-License-Identifier: GPL-3.0-or-later
// The current searches.
#include "fieldengine/computation.h"

#include "fieldengine/grid.h"

namespace lusveld {

namespace {

constexpr float kFirstStep = 0.05f;  // A
constexpr float kFineMean = 90;      // mA/m: finer steps and every point above it
constexpr int kCoarseStride = 6;
constexpr float kTargetMean = 100;  // mA/m

}  // namespace

Outcome SearchCurrent(Engine& lv, float from, float to, CurrentSearch search, const PassHooks& hooks) {
  DesignState& d = lv.design;
  ComputationState& s = lv.computation;
  const float savedCurrent = d.current;
  int stride = search != CurrentSearch::none ? kCoarseStride : 1;
  float It = from;
  s.shownPercentage = -1;
  s.shownMean = -1;
  for (;;) {
    if (hooks.interrupted && hooks.interrupted()) {
      d.current = savedCurrent;
      return Outcome::interrupted;
    }
    const Statistics st = StatisticsAtCurrent(lv, It, stride);
    if (search == CurrentSearch::none) {
      s.shownPercentage = st.percentage;
      s.shownMean = st.mean;
      return Outcome::done;
    }
    if (search == CurrentSearch::mam && st.mean > kTargetMean) {
      // Every field is proportional to the current: scale the first trial
      // past the target back onto it.
      s.shownPercentage = st.percentage;
      d.current = kTargetMean * It / st.mean;
      s.shownMean = kTargetMean;
      return Outcome::done;
    }
    // Only a higher share replaces the best so far: the lowest current of a
    // plateau wins.
    if (search == CurrentSearch::max && st.percentage > s.shownPercentage) {
      s.shownPercentage = st.percentage;
      d.current = It;
      s.shownMean = st.mean;
    }
    float dI = kFirstStep;
    if (st.mean > kFineMean && st.percentage > 0) dI = It / st.percentage;
    if (st.mean > kFineMean) stride = 1;
    d.searchHint = false;
    if (hooks.trial) hooks.trial(It, st.mean, st.percentage);
    if (st.mean > d.upperLimit) return Outcome::done;
    It = It + dI;
    if (!(It < to)) return Outcome::done;
  }
}

}  // namespace lusveld
