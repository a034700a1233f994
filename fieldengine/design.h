// SPDX-License-Identifier: GPL-3.0-or-later
// The initialisation of the design state that start-up, load and new perform.
#pragma once
#include "fieldengine/state.h"

namespace lusveld {

// Sets the fields that start a fresh design (current 1, height 1.2, "+", flags)
// and zeroes both values of every point of the ResultsTable; leaves
// counterField, lastMaxCurrent, lastMamCurrent, searchHint, the table's state,
// loopChecksum and perimeter as they are.
void InitialiseDesign(Engine& lv);

}  // namespace lusveld
