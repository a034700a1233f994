// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen LUSVELD redraws whenever it wants a clean screen, and the
// help lines shown below it once at start-up.
#pragma once
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// Clears the screen and writes the seven title rows; the cursor ends at row 8, column 1.
void ShowTitleScreen(Lusveld& lv);

// Writes the twelve help lines from the cursor, each ended by a line end.
void ShowFunctionHelp(Lusveld& lv);

}  // namespace lusveld
