// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the program for the command interpreter (shell) and editing the
// working loop file with the edit batch (ted, and new without a rectangle).
#pragma once
#include "lusveld/commands/lusveld.h"

namespace lusveld {

// The interactive interpreter until EXIT, then the title, the translation
// table and the working loop file read again with its log check. No field
// is computed. failed: the loop file could not be read (message on row 24).
Outcome RunShell(Lusveld& lv);

// The edit batch on the working loop file; waits for it to end.
void RunLoopEditor(Lusveld& lv);

}  // namespace lusveld
