// SPDX-License-Identifier: GPL-3.0-or-later
// The interactive interpreter: a prompt loop of our own with the built-ins,
// any other line run by the user's shell, until EXIT.
#pragma once
#include "console/screen/screen.h"

namespace con::interp {

// Runs the prompt loop on the real terminal (in its ordinary line mode) or,
// without one, on the screen model; the working folder is the same again
// afterwards whatever cd did.
void RunPrompt(Console& c);

}  // namespace con::interp
