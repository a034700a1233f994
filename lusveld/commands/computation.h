// SPDX-License-Identifier: GPL-3.0-or-later
// The field computation every command that shows a field runs: the search
// for max or mam, the grid pass with its map, the statistics, the bell and
// the result lines.
#pragma once
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// The field computation at the present current: the search first when the
// command is max or mam, the grid pass with its map, the statistics, the
// bell and the two result lines (or the "Probeer meer  dan" line).
// interrupted: Esc or Ctrl-C, the title screen redrawn; abandoned: "q" to a
// loop-file fault; failed: there is no grid to compute on (message on row 24).
Outcome RunFieldComputation(Lusveld& lv);

}  // namespace lusveld
