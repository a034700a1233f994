// SPDX-License-Identifier: GPL-3.0-or-later
// The command loop: the prompt on row 23, the classification of what was
// typed (a command word, a current or nothing) and the command table.
#pragma once
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// Asks for a command until the input is acceptable; sets commandWord, the
// command it stands for, commandGiven and, for a typed current, current.
void ReadCommand(Lusveld& lv);

// One pass: ReadCommand, the hint, then the field computation or the command.
void RunCommandPass(Lusveld& lv);

// Passes until the stop command ends the program (con::ProgramExit).
[[noreturn]] void RunCommandLoop(Lusveld& lv);

}  // namespace lusveld
