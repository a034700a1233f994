// SPDX-License-Identifier: GPL-3.0-or-later
// The search over trial currents for mam (mean 100 mA/m) and max (most good
// seats) over the stored results table, and the statistics at one current.
#pragma once
#include "fieldengine/hooks.h"
#include "fieldengine/state.h"

namespace lusveld {

// What SearchCurrent looks for.
enum class CurrentSearch {
  none,  // only the statistics at the first trial current, every point counted
  max,   // the lowest current with the highest share of good seats
  mam,   // the current that gives a mean of 100 mA/m
};

// Trial currents from `from` while below `to` over the stored table, each
// handed to hooks.trial; with search none it only takes the statistics at
// `from`. Leaves the shown mean and percentage (and the current found) in the
// design. hooks.interrupted is polled before each trial: interrupted, the
// current restored to what it was.
Outcome SearchCurrent(Engine& lv, float from, float to, CurrentSearch search, const PassHooks& hooks = {});

}  // namespace lusveld
