// SPDX-License-Identifier: GPL-3.0-or-later
// The two real ways to show the screen model: the terminal through ncursesw,
// and the pipe mode (keys from standard input, final screen to standard output).
#pragma once
#include <memory>

#include "console/screen/screen.h"

namespace con {

// ncursesw in raw mode. A window smaller than 80 x 25 is asked to grow, and the
// program waits for that under a notice; Esc or Ctrl-C there throw Failure.
std::unique_ptr<Backend> MakeTerminalBackend();
// Restores the terminal if the ncurses backend holds it (safe to call at any time).
void RestoreTerminal();

// Keys from standard input, nothing shown until the end; InKey never sees a key.
std::unique_ptr<Backend> MakePipeBackend();

}  // namespace con
