// The field computation every command that shows a field runs, and the search
// over trial currents for mam (mean 100 mA/m) and max (most good seats).
#pragma once
#include "lusveld/engine/state.h"

namespace lusveld {

// The field computation at the present current: the search first when the
// command word is max or mam, the grid pass with its map, the statistics, the
// bell and the two result lines (or the "Probeer meer  dan" line).
// interrupted: Esc or Ctrl-C, the title screen redrawn; abandoned: "q" to a
// loop-file fault; failed: there is no grid to compute on (message on row 24).
Outcome RunFieldComputation(Lusveld& lv);

// Trial currents from `from` while below `to` over the stored table; with
// from = to it only takes the statistics at that current. interrupted: Esc or
// Ctrl-C, the current restored to what it was.
Outcome SearchCurrent(Lusveld& lv, float from, float to);

}  // namespace lusveld
