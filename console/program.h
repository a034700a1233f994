// The runner every program's main uses: picks the backend, restores the
// terminal on every way out and gives the one-line failure report.
#pragma once
#include "console/screen.h"

namespace con {

// Runs body on a console for the real terminal (standard input a terminal)
// or the pipe mode (otherwise); returns the exit status for main.
int RunProgram(const char* programName, void (*body)(Console&));

}  // namespace con
