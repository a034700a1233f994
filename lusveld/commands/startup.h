// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of LUSVELD, the rectangular-loop generator and the new command.
#pragma once
#include "console/screen/screen.h"
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// The program: a fresh design on the console, its start-up and the command
// loop; ends through the stop command (con::ProgramExit).
void StartProgram(con::Console& c);

// The start-up steps on a given design, then the command loop.
void StartProgram(Lusveld& lv);

// The generator dialogue; keeps the working file as backup.lus, then writes
// the short log and the rectangle when both sides lie between 0 and 999.
// Returns the width (0: declined). A write that fails (the backup included)
// raises con::FileFailure; the working file is then as it was.
float GenerateRectangle(Lusveld& lv);

// The new command: a generated rectangle, or the example loop in the editor,
// either of them only after the working file is kept as backup.lus; a write
// that fails is said on row 24 and ends the command (failed);
// then the height dialogue and a first computation, and commandWord "max".
// done (also after Esc) lets the max search follow; abandoned or failed
// (no loop file, "q" to a fault, no grid) ends the command.
Outcome RunNewCommand(Lusveld& lv);

}  // namespace lusveld
