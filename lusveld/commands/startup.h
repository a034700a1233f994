// Start-up of LUSVELD, the rectangular-loop generator and the new command.
#pragma once
#include "console/screen.h"
#include "lusveld/engine/state.h"

namespace lusveld {

// The program: a fresh design on the console, its start-up and the command
// loop; ends through the stop command (con::ProgramExit).
void StartProgram(con::Console& c);

// The start-up steps on a given design, then the command loop.
void StartProgram(Lusveld& lv);

// The generator dialogue; writes the short log, the backup and the rectangle
// when both sides lie between 0 and 999. Returns the width (0: declined).
float GenerateRectangle(Lusveld& lv);

// The new command: a generated rectangle, or the example loop in the editor;
// then the height dialogue and a first computation, and commandWord "max".
// done (also after Esc) lets the max search follow; abandoned or failed
// (no loop file, "q" to a fault, no grid) ends the command.
Outcome RunNewCommand(Lusveld& lv);

}  // namespace lusveld
