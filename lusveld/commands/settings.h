// SPDX-License-Identifier: GPL-3.0-or-later
// The small commands that change how the field is evaluated or shown: the
// measuring height and counter-field (h), the sign mode (abs, nor), the
// quarter turn of the drawing (rot) and the ready bell (beep).
#pragma once
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// The h dialogue: height (at most 30 m) and counter-field, a changed height
// clears the table; ends with a 5-second pause and a clear screen.
void AskHeightAndCounterField(Lusveld& lv);

// abs or nor (by the command word): whether negative fields count by their magnitude.
void SetFieldSignMode(Lusveld& lv);

// Turns the loop table a quarter turn clockwise and shifts it back so that
// its smallest X and Y are 0; clears the table. Returns false (and changes
// nothing) when no loop has been read.
bool RotateDrawing(Lusveld& lv);

// Switches the ready bell; switching it on rings it twice.
void ToggleBeep(Lusveld& lv);

}  // namespace lusveld
