// SPDX-License-Identifier: GPL-3.0-or-later
// The command loop: the prompt on row 23, the classification of what was
// typed (a command word, a current or nothing) and the command table.
#pragma once
#include "console/screen/screen.h"
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// Ctrl-C at a line input: "Stoppen zonder opslaan j/n : " on row 24; j ends
// the program without writing anything, any other key puts the row back.
void AskStopWithoutSaving(con::Console& c);

// Asks for a command until the input is acceptable; sets commandWord, the
// command it stands for, commandGiven and, for a typed current, current.
void ReadCommand(Lusveld& lv);

// One pass: ReadCommand, the hint, the handler of the command (nothing typed
// and a typed current have one too), then what it leaves to follow: nothing,
// the field computation or a search.
void RunCommandPass(Lusveld& lv);

// Passes until the stop command ends the program (con::ProgramExit).
[[noreturn]] void RunCommandLoop(Lusveld& lv);

}  // namespace lusveld
