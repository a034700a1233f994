// The two real ways to show the screen model: the terminal through ncursesw,
// and the pipe mode (keys from standard input, final screen to standard output).
#pragma once
#include <memory>

#include "console/screen.h"

namespace con {

// ncursesw in raw mode; throws Failure when the terminal is smaller than 80 x 25.
std::unique_ptr<Backend> MakeTerminalBackend();
// Restores the terminal if the ncurses backend holds it (safe to call at any time).
void RestoreTerminal();

// Keys from standard input, nothing shown until the end; InKey never sees a key.
std::unique_ptr<Backend> MakePipeBackend();

}  // namespace con
